/*
 * Holds the help pages' texts and the first level's opening message, each as a DemoText of five
 * strings, in English, German, French, Italian and Spanish order. There are twelve control pages
 * and seven hint pages, each string opening with a phrase in braces. The static_asserts tie each
 * array's length to the count of its page range (kTextControlsPages, kTextHintsPages).
 * HelpPageTexts then pairs every text with the page number its range's At gives for that index:
 * the controls first, then the hints. FirstLevelMessage stands apart, answering the one short
 * message of the first level.
 */
#include "tools/demo/demo_help.h"

namespace tools {

namespace {

// The controls: the touch pad, jumping, the running jump onto a ledge,
// climbing, the two buttons (with breaking free of a foe's hold and the grab),
// the Lady, the pause corner, the menus and the desktop's keys.
const DemoText kControls[12] = {
    {"{The touch pad} (bottom left) moves the hero. Hold its right or left arm to run that way (facing the "
     "other way, he first turns on the spot); let go to stop. Down crouches. On large screens a tap around "
     "the hero moves him: beside him he runs, above he jumps, below he crouches, on him he guards.",
     "{Das Steuerkreuz} (unten links) bewegt den Helden. Halte den rechten oder linken Arm zum Laufen "
     "(abgewandt wendet er erst); loslassen hält an. Unten duckt sich. Große Bildschirme: ein Tipp neben den "
     "Helden lässt ihn laufen, darüber springen, darunter ducken, auf ihm decken.",
     "{Le pavé} (en bas à gauche) déplace le héros. Tenez une branche latérale pour courir (tourné "
     "ailleurs, il pivote d'abord) ; relâchez pour arrêter. Bas : s'accroupir. Grand écran : une touche "
     "autour du héros : à côté il court, dessus saute, dessous s'accroupit, sur lui se garde.",
     "{Il pad} (in basso a sinistra) muove l'eroe. Tieni il braccio destro o sinistro per correre (se è "
     "voltato, prima si gira); lascia per fermarti. Giù: accovacciarsi. Schermi grandi: un tocco "
     "intorno all'eroe lo muove: di lato corre, sopra salta, sotto si accovaccia, su di lui para.",
     "{El pad} (abajo a la izquierda) mueve al héroe. Mantén un brazo lateral para correr (de espaldas, "
     "antes se gira); suelta para parar. Abajo: agacharse. Pantallas grandes: un toque alrededor del "
     "héroe: al lado corre, encima salta, debajo se agacha, sobre él se guarda."},
    {"{Jumping}: up on the pad, or the {arrow button}, jumps; the pad's upper corners jump to their side. "
     "Up climbs onto a low, wide block (a stone table). He jumps the way he faces: from a table toward a "
     "stunned giant (an up arrow over it), onto its shoulders; facing away, off the table.",
     "{Springen}: Oben auf dem Steuerkreuz oder die {Pfeiltaste}, springt. Die "
     "oberen Ecken des "
     "Kreuzes springen zu ihrer Seite. An einem niedrigen, breiten Block wie einem Steintisch klettert Oben "
     "hinauf. Er springt, wohin er blickt: zum benommenen Riesen (Pfeil nach oben) auf die Schultern.",
     "{Sauter} : le haut du pavé, ou le {bouton flèche}, fait sauter. Les coins "
     "supérieurs "
     "du pavé sautent de leur côté. Contre un bloc bas et large, comme une table de pierre, haut grimpe "
     "dessus. Il saute là où il regarde : vers le géant étourdi (flèche vers le haut), sur ses épaules.",
     "{Saltare}: su sul pad, o il {tasto freccia}, fa saltare. Gli angoli superiori "
     "del "
     "pad saltano verso il loro lato. Contro un blocco basso e largo, come un tavolo di pietra, su ci sale "
     "sopra. Salta dove guarda: da un tavolo, verso il gigante stordito (freccia in su), sulle sue spalle.",
     "{Saltar}: arriba en el pad, o el {botón de flecha}, salta. Las esquinas "
     "superiores del pad saltan hacia su lado. Junto a un bloque bajo y ancho, como una mesa de piedra, "
     "arriba sube encima. Salta hacia donde mira: hacia el gigante aturdido (flecha arriba), a sus hombros."},
    {"{The running jump}: run at a high crate or wall and press up while running. The hero leaps, catches "
     "the ledge and pulls himself up onto it.",
     "{Sprung aus dem Lauf}: Laufe auf eine hohe Kiste oder Mauer zu und drücke im Lauf oben. Der Held "
     "springt, fasst den Sims und zieht sich hinauf.",
     "{Le saut en course} : courez vers une caisse ou un mur élevé et appuyez sur haut en courant. Le héros "
     "bondit, saisit le rebord et se hisse dessus.",
     "{Il salto in corsa}: corri verso una cassa alta o un muro e premi su mentre corri. L'eroe salta, "
     "afferra la sporgenza e si tira su.",
     "{El salto en carrera}: corre hacia una caja alta o un muro y pulsa arriba mientras corres. El héroe "
     "salta, se agarra al borde y sube."},
    {"{Climbing}: jump at an edge and the hero hangs from it. Up climbs onto the top. Down lowers him back "
     "into the hang, and down again lets go. Over a pit a rope catches him as he runs off the edge or "
     "jumps at it (up); up again jumps him on.",
     "{Klettern}: Springe an eine Kante, dann hängt der Held daran. Oben klettert hinauf. Unten lässt ihn "
     "wieder hängen, noch einmal unten lässt los. Über einer Grube fängt ihn ein Seil, wenn er von der "
     "Kante läuft oder darauf zuspringt (oben); noch einmal oben springt weiter.",
     "{Grimper} : sautez vers un rebord et le héros s'y suspend. Haut le fait monter dessus. Bas le remet "
     "suspendu, et bas encore lui fait lâcher prise. Au-dessus d'une fosse, une corde le rattrape quand il "
     "court hors du bord ou saute vers elle (haut) ; haut encore le fait sauter plus loin.",
     "{Arrampicarsi}: salta verso un bordo e l'eroe ci si appende. Su lo fa salire. Giù lo riporta appeso, "
     "e ancora giù gli fa lasciare la presa. Sopra una fossa una corda lo afferra quando corre "
     "oltre il bordo o ci salta (su); ancora su lo fa saltare oltre.",
     "{Trepar}: salta hacia un borde y el héroe se cuelga de él. Arriba sube encima. Abajo lo vuelve a "
     "colgar, y abajo otra vez lo suelta. Sobre un foso una cuerda lo atrapa cuando corre "
     "fuera del borde o salta hacia ella (arriba); arriba otra vez lo hace saltar más allá."},
    {"{The sword button} strikes; beside a chest or a lever it opens or pulls it. Held by the captain, tap "
     "it quickly or press the shield to break free; a creature lets go only with its throw. On a giant's "
     "shoulders (sword and !) it wrestles him. Strike a giant only as it stands stunned.",
     "{Die Schwerttaste} schlägt zu; bei Truhe oder Hebel öffnet oder zieht sie. Hält dich der Hauptmann, "
     "tippe sie schnell oder drück den Schild; eine Kreatur lässt erst mit ihrem Wurf los. Auf den Schultern "
     "eines Riesen (Schwert und !) ringt sie; schlag ihn nur, wenn er benommen dasteht.",
     "{Le bouton épée} frappe ; près d'un coffre ou d'un levier, il l'ouvre ou le tire. Saisi par le "
     "capitaine, touchez-le vite ou le bouclier ; une créature ne lâche qu'en vous jetant. Sur les épaules "
     "d'un géant (épée et !), il lutte ; frappez un géant seulement quand il reste étourdi.",
     "{Il tasto spada} colpisce; vicino a un forziere o a una leva lo apre o la tira. Se il capitano ti "
     "afferra, toccalo in fretta o premi lo scudo; una creatura ti lascia solo lanciandoti. Sulle spalle "
     "di un gigante (spada e !) lotta; colpisci un gigante solo quando resta stordito.",
     "{El botón de espada} golpea; junto a un cofre o una palanca, lo abre o tira de ella. Si el capitán "
     "te agarra, tócalo rápido o pulsa el escudo; una criatura solo te suelta al lanzarte. Sobre los "
     "hombros de un gigante (espada y !) lucha; golpea al gigante solo cuando queda "
     "aturdido."},
    {"{The shield button} raises the guard: while it is held, no soldier begins a blow. Letting go only "
     "lowers it: the sword strikes. In a duel, tap the sword once his blade points at you. Close before an "
     "enemy, up on "
     "the pad grabs him.",
     "{Die Schildtaste} hebt die Deckung: Solange du sie hältst, beginnt kein Soldat einen Schlag. "
     "Loslassen senkt sie nur: Zuschlagen tut das Schwert. Im Duell tippe das Schwert, wenn seine Klinge auf "
     "dich zeigt. Dicht "
     "vor einem Gegner packt ihn oben auf das Kreuz.",
     "{Le bouton bouclier} met en garde : tant qu'il est tenu, aucun soldat ne commence un coup. Le "
     "relâcher ne fait que baisser la garde : c'est l'épée qui frappe. En duel, touchez l'épée quand sa lame "
     "vous vise. Tout près d'un ennemi, le pavé vers le haut le saisit.",
     "{Il tasto scudo} mette in guardia: finché è premuto, nessun soldato inizia un colpo. Lasciarlo "
     "abbassa solo la guardia: a colpire è la spada. In duello tocca la spada quando la sua lama ti punta. "
     "Vicino a un nemico, su sul pad lo afferra.",
     "{El botón de escudo} pone en guardia: mientras se mantiene, ningún soldado empieza un golpe. Soltarlo "
     "solo baja la guardia: golpea la espada. En un duelo, toca la espada cuando su hoja te apunte. Junto a "
     "un enemigo, arriba en el pad lo agarra."},
    {"{The Lady}: where the way needs her, control passes to her and a banner names whom you lead; once it "
     "asks, tap to go on. On the demo's second level, push up on the pad at the start. Once the banner is "
     "answered, the panel at the top left and the buttons turn to whoever you lead.",
     "{Die Dame}: Wo der Weg sie braucht, geht die Steuerung an sie, und ein Banner nennt, wen du führst; "
     "fragt es, tippe zum Weiter. Im zweiten Demolevel: am Start oben auf das Kreuz drücken. Ist das Banner "
     "beantwortet, wechseln die Tafel oben links und die Tasten zu dem, den du führst.",
     "{La Dame} : où le chemin a besoin d'elle, vous la dirigez et une bannière le dit ; quand elle le "
     "demande, touchez. Au second niveau, poussez le pavé vers le haut au départ. La bannière répondue, le "
     "panneau en haut à gauche et les boutons passent à celui que vous dirigez.",
     "{La Dama}: dove il cammino ha bisogno di lei, il comando passa a lei e un banner dice chi guidi; "
     "quando lo chiede, tocca per continuare. Nel secondo livello demo, premi su sul pad alla partenza. "
     "Risposto al banner, il pannello in alto a sinistra e i tasti passano a chi guidi.",
     "{La Dama}: donde el camino la necesita, el control pasa a ella y un cartel dice a quién guías; cuando "
     "lo pida, toca para seguir. En el segundo nivel demo, pulsa arriba en el pad al inicio. Respondido el "
     "cartel, el panel de arriba a la izquierda y los botones pasan a quien guías."},
    {"{Leading the Lady}: the pad moves her; hold up and she floats and rises, down lands her. On the ground "
     "the sword button lifts, throws and pulls levers and the shield button aims her magic; while she floats "
     "they do nothing. Further on the hero takes over again.",
     "{Die Dame führen}: Das Kreuz bewegt sie; halte oben, dann schwebt und steigt sie, unten landet sie. Am "
     "Boden hebt und wirft die Schwerttaste und zieht Hebel, die Schildtaste zielt mit ihrer Magie; solange "
     "sie schwebt, tun beide nichts. Weiter vorn übernimmt wieder der Held.",
     "{Diriger la Dame} : le pavé la déplace ; maintenez haut et elle flotte et monte, le bas la pose. Au "
     "sol, le bouton épée soulève, lance et tire les leviers, le bouton bouclier vise avec sa magie ; quand "
     "elle flotte, ils ne font rien. Plus loin, le héros reprend la main.",
     "{Guidare la Dama}: il pad la muove; tieni su e lei fluttua e sale, giù la posa. A terra il tasto "
     "spada solleva, lancia e tira le leve, il tasto scudo mira con la sua magia; mentre fluttua non fanno "
     "nulla. Più avanti il comando torna all'eroe.",
     "{Guiar a la Dama}: el pad la mueve; mantén arriba y flota y sube, abajo la posa. En el suelo el botón "
     "de espada levanta, lanza y tira de palancas y el de escudo apunta su magia; mientras flota no hacen "
     "nada. Más adelante el control vuelve al héroe."},
    {"{The pause corner}: tap the pause sign at the top right during play. The pause menu goes on, "
     "restarts the level, shows this help or leaves for the main menu. The menu covers the view: to stop "
     "and look at a fight or a gate, press the Pause key (More keys).",
     "{Die Pause-Ecke}: Tippe beim Spielen auf das Pausezeichen oben rechts. Das Pausemenü spielt weiter, "
     "startet den Level neu, zeigt diese Hilfe oder führt zum Hauptmenü. Das Menü verdeckt das Bild: Um "
     "einen Kampf oder ein Tor anzusehen, drücke die Pause-Taste (Weitere Tasten).",
     "{Le coin pause} : touchez le signe pause en haut à droite pendant le jeu. Le menu pause reprend, "
     "recommence le niveau, montre cette aide ou revient au menu principal. Le menu cache la vue : pour "
     "regarder un combat ou une porte, appuyez sur la touche Pause (Autres touches).",
     "{L'angolo pausa}: tocca il simbolo di pausa in alto a destra durante il gioco. Il menu di pausa "
     "riprende, ricomincia il livello, mostra questo aiuto o torna al menu principale. Il menu copre la "
     "vista: per guardare uno scontro o un cancello, premi il tasto Pausa (Altri tasti).",
     "{La esquina de pausa}: toca el signo de pausa arriba a la derecha al jugar. El menú de pausa sigue, "
     "reinicia el nivel, muestra esta ayuda o vuelve al menú principal. El menú tapa la vista: para mirar "
     "una lucha o una puerta, pulsa la tecla Pausa (Más teclas)."},
    {"{Menus}: tap a row to choose it; the arrows above and below a list move the choice up or down a "
     "row, and the list follows it. The corner at the bottom right goes back. The page arrows turn these "
     "pages. A question or the results take no tap in their first half second.",
     "{Menüs}: Tippe auf eine Zeile, um sie zu wählen; die Pfeile über und unter einer Liste rücken die "
     "Auswahl eine Zeile hinauf oder hinab. Die Ecke unten rechts geht zurück. Die Seitenpfeile blättern "
     "hier weiter. Fragen und Ergebnisse warten eine halbe Sekunde.",
     "{Menus} : touchez une ligne pour la choisir ; les flèches au-dessus et au-dessous d'une liste montent "
     "ou descendent le choix d'une ligne, et la liste le suit. Le coin en bas à droite revient en arrière. "
     "Les flèches tournent ces pages. Questions et résultats ne prennent rien la première demi-seconde.",
     "{Menu}: tocca una riga per sceglierla; le frecce sopra e sotto una lista spostano la scelta di una "
     "riga in su o in giù, e la lista la segue. L'angolo in basso a destra torna indietro. Le frecce girano "
     "queste pagine. Domande e risultati non prendono nulla nel primo mezzo secondo.",
     "{Menús}: toca una fila para elegirla; las flechas encima y debajo de una lista suben o bajan la "
     "selección una fila, y la lista la sigue. La esquina de abajo a la derecha vuelve atrás. Las flechas "
     "pasan estas páginas. Preguntas y resultados no toman nada en su primer medio segundo."},
    {"{At the computer} the mouse is the stylus. Return confirms, Escape goes back; in play Escape pauses, "
     "or closes a message. The arrow keys move a menu's choice.",
     "{Am Computer} ist die Maus der Stift. Eingabe bestätigt, Escape geht zurück; im Spiel pausiert Escape "
     "oder schließt eine Nachricht. Die Pfeiltasten bewegen die Auswahl im Menü.",
     "{Sur l'ordinateur}, la souris est le stylet. Entrée valide, Échap revient en arrière ; en jeu, Échap "
     "met en pause ou ferme un message. Les flèches déplacent le choix d'un menu.",
     "{Al computer} il mouse è lo stilo. Invio conferma, Esc torna indietro; in gioco Esc mette in pausa o "
     "chiude un messaggio. Le frecce spostano la scelta in un menu.",
     "{En el ordenador} el ratón es el lápiz. Intro confirma, Escape vuelve atrás; jugando, Escape pausa o "
     "cierra un mensaje. Las flechas mueven la selección de un menú."},
    {"{More keys}: F6 turns the sound on, F7 off, as Sound in the options and the pause menu does. F8 "
     "shows the phone upright or sideways. Pause stops the game with its picture still; a click in the "
     "window goes on under the pause menu.",
     "{Weitere Tasten}: F6 schaltet den Ton ein, F7 aus, wie Ton in den Optionen und im Pausemenü. F8 zeigt "
     "das Telefon hochkant oder quer. Pause hält das Spiel mit stehendem Bild an; ein Klick ins Fenster geht "
     "unter dem Pausemenü weiter.",
     "{Autres touches} : F6 active le son, F7 le coupe, comme Son dans les options et le menu pause. F8 "
     "montre le téléphone debout ou couché. Pause fige le jeu et son image ; un clic dans la fenêtre reprend "
     "sous "
     "le menu pause.",
     "{Altri tasti}: F6 accende l'audio, F7 lo spegne, come Audio nelle opzioni e nel menu di pausa. F8 "
     "mostra il telefono in verticale o in orizzontale. Pausa ferma il gioco e la sua immagine; un clic "
     "nella "
     "finestra riprende sotto il menu di pausa.",
     "{Más teclas}: F6 activa el sonido, F7 lo quita, como Sonido en las opciones y el menú de pausa. F8 "
     "muestra el teléfono vertical o apaisado. Pausa detiene el juego con su imagen quieta; un clic en la "
     "ventana sigue "
     "bajo el menú de pausa."},
};

// The hints: messages, chests and crates, riding, checkpoints, traps, orbs
// with the way out and the results, and the main menu's ways back into play.
const DemoText kHints[7] = {
    {"{Messages}: a narrator's words show in a band across the screen. Some close as you walk on; all "
     "close with Escape (the back key) or with a tap on their X at the bottom right; in a scene their = at "
     "the bottom "
     "left shows the next page or closes them.",
     "{Nachrichten}: Die Worte eines Erzählers erscheinen in einem Band über dem Bild. Manche schließen "
     "sich, "
     "wenn du weitergehst; alle mit Escape (der Zurück-Taste) oder mit einem Tipp auf ihr X unten rechts; in "
     "einer Szene blättert ihr = unten links weiter oder schließt sie.",
     "{Messages} : les mots d'un narrateur s'affichent dans un bandeau. Certains se ferment quand vous "
     "avancez ; "
     "tous avec Échap (la touche retour) ou en touchant leur X en bas à droite ; dans une scène, leur = en "
     "bas à "
     "gauche passe à la page suivante ou les ferme.",
     "{Messaggi}: le parole di un narratore compaiono in una fascia sullo schermo. Alcuni si chiudono quando "
     "prosegui; tutti con Esc (il tasto indietro) o toccando la loro X in basso a destra; in una scena il "
     "loro = "
     "in basso a sinistra va alla pagina seguente o li chiude.",
     "{Mensajes}: las palabras de un narrador salen en una franja de la pantalla. Algunos se cierran al "
     "seguir "
     "andando; todos con Escape (la tecla atrás) o tocando su X abajo a la derecha; en una escena, su = "
     "abajo a "
     "la izquierda pasa a la página siguiente o los cierra."},
    {"{Chests and crates}: beside a chest the sword button opens it: its piece of heart joins the heart "
     "below; every third piece raises the hero's health. Run into a small wooden crate to break it; up "
     "lifts a blue one, up again throws it.",
     "{Truhen und Kisten}: Neben einer Truhe öffnet die Schwerttaste sie: Ihr Herzstück fügt sich zum Herz "
     "darunter; drei Stücke stärken den Helden. Laufe gegen eine kleine Holzkiste, um sie zu zerbrechen; "
     "Oben hebt eine blaue, noch einmal Oben wirft sie.",
     "{Coffres et caisses} : près d'un coffre, l'épée l'ouvre : son morceau de coeur rejoint le coeur "
     "dessous ; trois morceaux augmentent la santé. Foncez dans une petite caisse en bois pour la briser ; "
     "haut soulève une bleue, haut encore la lance.",
     "{Forzieri e casse}: accanto a un forziere la spada lo apre: il suo pezzo di cuore si unisce al cuore "
     "sotto; tre pezzi aumentano la salute. Corri contro una cassa di legno piccola per romperla; su "
     "solleva una blu, su ancora la lancia.",
     "{Cofres y cajas}: junto a un cofre la espada lo abre: su trozo de corazón se une al corazón de abajo; "
     "tres trozos aumentan la salud. Corre contra una caja de madera pequeña para romperla; arriba levanta "
     "una azul, arriba otra vez la lanza."},
    {"{Riding}: fly through an opening in each yellow gate; pale lamps low or high beside it mark one "
     "under or over him. The pad moves him across, up and down; he stays where you leave him. A hit throws "
     "him up, blinking. His orbs hit foes ahead; the sword slashes a beast beside him.",
     "{Reiten}: Flieg durch eine Öffnung jedes gelben Tors; helle Lampen unten oder oben daneben zeigen "
     "eine unter oder über ihm. Das Kreuz lenkt ihn quer, hoch und runter; er bleibt, wo du ihn lässt. "
     "Ein Treffer wirft ihn blinkend hoch. Kugeln treffen vorn; das Schwert ein Tier neben ihm.",
     "{À cheval} : passez par une ouverture de chaque porte jaune ; des lampes pâles, basses ou hautes, "
     "en marquent une sous lui ou au-dessus. Le pavé le mène de côté, en haut, en bas ; il reste "
     "où vous le laissez. Un coup le projette en l'air, clignotant. Ses orbes visent devant ; l'épée, "
     "une bête.",
     "{In sella}: passa per un'apertura di ogni porta gialla; lampade chiare in basso o in alto accanto ne "
     "segnano una sotto o sopra di lui. Il pad lo sposta di lato, su e giù; resta dove lo lasci. Un colpo "
     "lo sbalza in alto, lampeggiante. Le sfere colpiscono davanti; la spada una bestia accanto.",
     "{A caballo}: pasa por una abertura de cada puerta amarilla; lámparas claras abajo o arriba a su lado "
     "marcan una bajo él o sobre él. El pad lo lleva de lado, arriba y abajo; se queda donde lo dejes. Un "
     "golpe lo lanza arriba, parpadeando. Sus orbes buscan delante; la espada, una bestia al lado."},
    {"{Checkpoints} save the game as you pass them. If the hero falls from the level or loses his health, "
     "try again from the last checkpoint: the results count these retries. The results show their rows one "
     "by one: a tap shows them all, the next goes on.",
     "{Kontrollpunkte} speichern das Spiel, wenn du sie passierst. Stürzt der Held ab oder verliert er seine "
     "Gesundheit, versuche es ab dem letzten Kontrollpunkt: Die Ergebnisse zählen diese Versuche. Sie "
     "zeigen Zeile um Zeile: ein Tipp zeigt alle, der nächste geht weiter.",
     "{Les points de contrôle} sauvegardent la partie à votre passage. Si le héros tombe ou perd sa santé, "
     "reprenez au dernier point de contrôle : les résultats comptent ces essais. Ils s'affichent ligne "
     "par ligne : une touche les montre toutes, la suivante continue.",
     "{I checkpoint} salvano la partita al tuo passaggio. Se l'eroe cade o perde la salute, riprova "
     "dall'ultimo checkpoint: i risultati contano questi tentativi. Compaiono riga per riga: un tocco le "
     "mostra tutte, il seguente prosegue.",
     "{Los puntos de control} guardan la partida al pasar. Si el héroe cae o pierde la salud, reinténtalo "
     "desde el último punto de control: los resultados cuentan estos reintentos. Salen fila a fila: un "
     "toque las muestra todas, el siguiente sigue."},
    {"{Traps}: blades swing, floors sink and crushers fall: watch their rhythm. A stone that shows over "
     "your head falls soon, onto its black shadow: run from under it. An archer's arrows hurt: run on past "
     "it. An orange floor "
     "plate slows you; an arrow on it may raise red spikes that hurt.",
     "{Fallen}: Klingen schwingen, Böden sinken, Stampfer fallen: achte auf ihren Takt. Ein Stein über "
     "dir fällt bald auf seinen Schatten: lauf weg. Pfeile eines Bogenschützen "
     "verletzen: Lauf vorbei. Eine "
     "orange Bodenplatte bremst; ein Pfeil darauf kann rote Stacheln heben, die verletzen.",
     "{Pièges} : des lames oscillent, des sols s'enfoncent, des presses tombent : observez leur rythme. Une "
     "pierre au-dessus de vous tombe vite sur son ombre : sortez-en. Les flèches d'un "
     "archer blessent : "
     "passez. Une plaque orange ralentit ; une flèche peut y dresser des pointes rouges blessantes.",
     "{Trappole}: lame che oscillano, pavimenti che sprofondano, presse che cadono: osserva il ritmo. Una "
     "pietra sopra di te cade presto sulla sua ombra: esci da sotto. Le frecce di un arciere feriscono: "
     "passa oltre. Una "
     "lastra arancione rallenta; una freccia sopra può alzare punte rosse che feriscono.",
     "{Trampas}: cuchillas que oscilan, suelos que se hunden y prensas que caen: observa su ritmo. Una "
     "piedra sobre ti cae pronto sobre su sombra: sal de debajo. Las flechas de un arquero hieren: "
     "pasa de largo. Una "
     "placa naranja frena; una flecha sobre ella puede alzar púas rojas que hieren."},
    {"{Orbs and the way out}: run through orbs to take them. Every level ends at its exit, and its "
     "results show bosses and beasts defeated, retries, Items found (the orbs taken, foes' too, out "
     "of one for each orb and wooden crate of the level; more read as all), time and score.",
     "{Kugeln und Ausgang}: Laufe durch Kugeln, um sie zu nehmen. Jeder Level endet an seinem Ausgang, "
     "und die Ergebnisse zeigen besiegte Bosse und Bestien, Versuche, Gefunden "
     "(genommene Kugeln, auch von Gegnern, von einer je Kugel und Holzkiste des Levels; mehr zählen "
     "als alle), Zeit und Punkte.",
     "{Orbes et sortie} : traversez les orbes pour les prendre. Chaque niveau finit à sa sortie, et ses "
     "résultats montrent boss et bêtes vaincus, essais, Objets trouvés (les orbes "
     "pris, ceux des ennemis aussi, sur un par orbe et par caisse en bois du niveau ; au-delà, c'est tout), "
     "temps et score.",
     "{Sfere e uscita}: attraversa le sfere per prenderle. Ogni livello finisce alla sua uscita, e i "
     "risultati mostrano boss e belve sconfitti, tentativi, Oggetti trovati (le sfere "
     "prese, anche dai nemici, su una per sfera e cassa di legno del livello; di più vale tutto), tempo e "
     "punteggio.",
     "{Orbes y salida}: atraviesa los orbes para cogerlos. Cada nivel acaba en su salida, y sus "
     "resultados muestran jefes y bestias derrotados, reintentos, Objetos (los orbes cogidos, "
     "también los de enemigos, sobre uno por orbe y por caja de madera del nivel; más cuentan como todos), "
     "tiempo y puntos."},
    {"{Continue} in the main menu goes on from the last save. {Levels} replays any level you have reached, "
     "on the difficulty you choose. Under the list: Finished or Not yet, and beside the orb the share of "
     "the level's items found in its best finished play.",
     "{Weiterspielen} im Hauptmenü macht beim letzten Speicherstand weiter. {Level} spielt jeden erreichten "
     "Level erneut, auf der gewählten Schwierigkeit. Unter der Liste: Geschafft oder Noch offen, und neben "
     "der Kugel der Anteil der Funde des Levels im besten beendeten Spiel.",
     "{Continuer} dans le menu principal reprend la dernière sauvegarde. {Niveaux} rejoue tout niveau "
     "atteint, dans la difficulté choisie. Sous la liste : Fini ou Pas encore, et près de l'orbe la part "
     "des objets du niveau trouvés dans sa meilleure partie finie.",
     "{Continua} nel menu principale riprende dall'ultimo salvataggio. {Livelli} rigioca ogni livello "
     "raggiunto, alla difficoltà scelta. Sotto la lista: Finito o Non ancora, e accanto alla sfera la parte "
     "degli oggetti del livello trovati nella sua migliore partita finita.",
     "{Continuar} en el menú principal sigue desde la última partida guardada. {Niveles} repite cualquier "
     "nivel alcanzado, en la dificultad elegida. Bajo la lista: Terminado o Aún no, y junto al orbe la parte "
     "de los objetos del nivel hallados en su mejor partida acabada."},
};

// Ties the twelve entries of kControls to kTextControlsPages.count at compile time. HelpPageTexts
// reads kControls[i] for every i below that count, so a page added to the array without growing
// the range, or the range grown without a new text, stops the build. Without this check it would
// drop a page or read past the array's end. The cast turns std::size's unsigned result into an int
// to match the loop's index.
static_assert(static_cast<int>(std::size(kControls)) == kTextControlsPages.count);
// The same rule for the seven hints and kTextHintsPages.count. A new hint needs both its text here
// and a place in the range, or the build fails here and not at run time.
static_assert(static_cast<int>(std::size(kHints)) == kTextHintsPages.count);

}  // namespace

// Builds a fresh list on each call, in a fixed order: the control pages in array order, then the
// hint pages in array order, with nineteen entries while the counts are 12 and 7. The list is not
// sorted by page number. Each entry keeps the page number its range's At answers beside the text,
// so that the order in the vector does not decide which page a text lands on.
std::vector<std::pair<int, DemoText>> HelpPageTexts() {
  // Starts empty and only grows by the two loops below, so its length is always the two counts
  // added together.
  std::vector<std::pair<int, DemoText>> texts;
  // The loop runs to the range's count, not to the array's length; the static_assert above makes
  // the two equal. For example, i = 0 pairs At(0) with the touch pad page, and i = 11 pairs At(11)
  // with the More keys page.
  for (int i = 0; i < kTextControlsPages.count; ++i)
    texts.emplace_back(kTextControlsPages.At(i), kControls[i]);
  // Appended after all the control pages, so the first hint, Messages, is entry 12 of the result
  // while the counts are 12 and 7. The last hint, the main menu's ways back into play, is entry
  // 18. Its page number comes from the hints' own range with the index restarting at 0, not from
  // the position in the vector.
  for (int i = 0; i < kTextHintsPages.count; ++i) texts.emplace_back(kTextHintsPages.At(i), kHints[i]);
  return texts;
}

// Four lines at most (a page of the message box), each short enough to pass
// between the touch pad and the buttons.
DemoText FirstLevelMessage() {
  // Each of the five strings carries three '^' marks that cut it into four pieces, the four lines
  // the comment above allows. A translation that needs more words has to stay within those four
  // short pieces, or it breaks that limit. The strings follow the same language order as the help
  // pages.
  return {"Run with the pad at^the bottom left. Up^jumps; up on the run^leaps onto a ledge.",
          "Mit dem Kreuz unten^links laufen. Oben^springt, im Lauf bis^auf einen Sims.",
          "Le pavé en bas à^gauche fait courir.^Haut saute; en course,^jusqu'à un rebord.",
          "Il pad in basso a^sinistra fa correre.^Su salta; di corsa^su una sporgenza.",
          "El pad abajo a la^izquierda hace correr.^Arriba salta; corre y^sube a una cornisa."};
}

}  // namespace tools
