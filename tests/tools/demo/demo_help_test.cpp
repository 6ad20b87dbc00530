// The demo set's teaching texts in each of the five languages, laid out in
// the demo fonts as the screens lay them out: every help page says something
// of its own in three to seven lines (seven fit between the page's bands
// above the page counter); the first level's message is one page whose lines
// pass between the touch pad and the buttons; the difficulty and options
// menus' texts are there and fit their places.
#include "tools/demo/demo_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/string_table.h"
#include "tests/support/demo_game_fixture.h"
#include "tools/demo/demo_boss35.h"
#include "tools/demo/demo_boss38.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_lady.h"
#include "tools/demo/demo_text_ids.h"
#include "ui/hud.h"
#include "ui/menus/loading_screen.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

using tools::DemoText;

constexpr int32_t W = 540;

class DemoHelpTexts : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    ASSERT_GE(game->LoadSpriteBanks(), 0);
    for (int k : {5, 8, 9}) ASSERT_NE(GameBank(game, k), nullptr) << k;
  }
  // The texts of one language: the common, menu, first level's, captain's
  // yard's, duelling ground's, champion's ground's and giant's hall's banks.
  void UseLanguage(int language) {
    CStringTable* table = game->StringTable();
    table->language = language;
    for (int bank : {0, 1, 2, 3, 5, 8, 9, 12}) table->wanted[bank] = 1;
    ASSERT_EQ(table->LoadLanguagePack(1), kPackOk) << language;
  }
  // The text with its line breaks wrapped to `width` in font bank `k`: the
  // line count and the widest line.
  std::pair<int, int> Wrapped(int32_t id, int k, int32_t width) {
    const char* text = GetText(id);
    EXPECT_STRNE(text, "STRING ERROR") << id;
    char* copy = CopyWithLineBreaks(text);
    uint16_t table[CSprite::kLineTableEntries] = {};
    GameBank(game, k)->WrapText(copy, table, width);
    GameFree(copy);
    int widest = 0;
    for (int i = 0; i < table[0]; ++i) widest = std::max<int>(widest, table[2 + 2 * i]);
    return {table[0], widest};
  }
};

TEST_F(DemoHelpTexts, EveryHelpPageFitsItsScreenInEveryLanguage) {
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    std::set<std::string> pages;
    for (int id = 1163; id <= 1181; ++id) {
      const auto [lines, widest] = Wrapped(id, 9, W - 20);
      EXPECT_GE(lines, 3) << language << " " << id;
      EXPECT_LE(lines, 7) << language << " " << id;
      pages.insert(GetText(id));
    }
    EXPECT_EQ(pages.size(), 19u) << language;
  }
}

// The narrator's panel is centred; the pad ends at x 130 and the buttons
// begin at x 414 (the middle one) and 474 (the top one), so a line of at
// most 278 pixels keeps clear of both. So for the first level's message,
// the duelling ground's at the road's end, the giant's hall's message in the
// Lady's turn, her errand on the second level, the line as her lever sinks
// the door there, the captain's yard's word at his fall and the champion's
// ground's and the giant's hall's at their falls.
TEST_F(DemoHelpTexts, TheNarratorsMessagesAreOnePageBetweenThePadAndTheButtons) {
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    for (int id : {tools::kFirstLevelMessageText, tools::kDuelGoBackText, tools::kBoss38LadyTurnText,
                   tools::kLadyErrandText, tools::kDoorSinkingText, tools::kBoss35GateOpenText,
                   tools::kBoss29FallText, tools::kBoss38FallText}) {
      const auto [lines, widest] = Wrapped(id, 9, W - 10);
      EXPECT_GE(lines, 2) << language << " " << id;
      EXPECT_LE(lines, 4) << language << " " << id;
      EXPECT_LE(widest, 278) << language << " " << id;
    }
  }
}

// Her errand on the second level says what the player cannot guess: that
// down ends her float (nothing else does: in the air the sword pulls no
// lever), and which ledge her lever stands on, counted as she meets them
// (the second), never "the far one", which sent her past it and the
// handing back to the pit.
TEST_F(DemoHelpTexts, TheLadysErrandSaysHowSheLandsAndWhichLedgeHasTheLever) {
  const char* down[5] = {"down", "unten", "bas", "giù", "abajo"};
  const char* second[5] = {"second", "2. Sims", "2e", "secondo", "segundo"};
  const char* far[5] = {"far", "fern", "lointain", "lontan", "lejan"};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    const std::string errand = GetText(tools::kLadyErrandText);
    EXPECT_NE(errand.find(down[language]), std::string::npos) << language << ": " << errand;
    EXPECT_NE(errand.find(second[language]), std::string::npos) << language << ": " << errand;
    EXPECT_EQ(errand.find(far[language]), std::string::npos) << language << ": " << errand;
  }
}

// The character switch banner's "tap to go on" (sprite bank 1, centred, its
// middle the build's lift above the bottom) lies clear of the touch pad's
// circle and of every touch button, in each language and each build's frame.
TEST_F(DemoHelpTexts, TheBannersPromptStandsClearOfTheTouchControls) {
  CSprite* font = GameBank(game, 1);
  ASSERT_NE(font, nullptr);
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    int32_t w = 0, h = 0;
    font->MeasureString(GetText(1204), &w, &h);
    ASSERT_GT(w, 0) << language;
    for (const build::Settings* s : {&build::kPlain, &build::kWide, &build::kPortrait}) {
      SCOPED_TRACE(::testing::Message() << s->programName << " language " << language);
      const int32_t left = s->frameWidth / 2 - w / 2, right = left + w;
      const int32_t top = s->frameHeight - s->bannerPromptLift - h / 2, bottom = top + h;
      // The box's nearest point to the pad's centre lies outside its circle.
      const int32_t dx = std::clamp(s->touchPadX, left, right) - s->touchPadX;
      const int32_t dy = std::clamp(s->touchPadY, top, bottom) - s->touchPadY;
      EXPECT_GE(dx * dx + dy * dy, s->touchPadRadiusSquared);
      for (const build::TouchBox& b : {s->touchJump, s->touchUpper, s->touchLower}) {
        EXPECT_TRUE(right <= s->frameWidth - b.left || left >= s->frameWidth - b.right ||
                    bottom <= s->frameHeight - b.top || top >= s->frameHeight - b.bottom)
            << b.left << "," << b.top;
      }
    }
  }
}

// The pad's "up" in each language's words, as the help pages say it.
constexpr const char* kUpOnThePad[5] = {"up on the pad", "oben auf das Kreuz", "pavé vers le haut",
                                        "su sul pad", "arriba en el pad"};

// The pages that teach a move the demo's road asks for say it in each
// language: the sword button's page the quick taps that break a foe's hold,
// the shield button's page the grab (up on the pad close before an enemy)
// and the sword tapped as a duellist's blade comes (the shield is the guard,
// not the special action, which no control gives),
// the riding page how the pad steers the rider through the riding courses'
// gates (into an opening of each) and that he stays where he is left, the climbing page the
// rope over the second level's pit, and the Lady's page how the second level
// hands her control: the zone at the hero's start fires when he reaches out,
// which a push up on the pad does there (standing still there does nothing,
// so the page names no wait of "2 s"), and the next page that down lands her
// (nothing else ends her float); the pad's page, what a tap around the hero
// does on the large screens, and that an arm held against his facing turns
// him on the spot before he runs; the shield's page, that letting the
// shield go only lowers the guard (it strikes nothing); the messages' hint,
// that a message's = turns its pages only in a scene. What the screen shows
// is said as it shows it: the Lady's page, that the panel at
// the top left and the buttons turn to the character led once a banner is
// answered (not while it shows); the menus' page, that a list's arrows move
// its choice a row (the list follows it; they scroll nothing by themselves);
// the crates' and orbs' hint, that only the wooden crates break as the hero
// runs into them (up lifts the blue one) and what the results' row of items
// found counts (orbs, foes' too, out of one for each orb and wooden crate
// of the level, more read as all); the hint on Levels, that the share
// beside the orb under the list is of the level's items found, not of the
// level played. The arrow's, the
// sword's and the
// shield button's pages name each by its picture and place none at a side
// of the screen: the builds lay the buttons out in their own ways (down the
// right edge, or in the upright phone's bottom panel beside the pad) but
// draw the same pictures, and the help is one text for all.
TEST(DemoHelpPages, ThePagesTeachTheMovesTheRoadAsksFor) {
  struct Case {
    int page;
    const char* const* words;
    const char* absent;                // words the page must not hold, or null
    const char* const* absentWords{};  // so in each language, or null
  };
  constexpr const char* kRope[5] = {"a rope catches him", "fängt ihn ein Seil", "une corde le rattrape",
                                    "una corda lo afferra", "una cuerda lo atrapa"};
  constexpr const char* kTapQuickly[5] = {"tap it quickly", "tippe sie schnell", "touchez-le vite",
                                          "toccalo in fretta", "tócalo rápido"};
  constexpr const char* kGates[5] = {
      "fly through an opening in each yellow gate", "Flieg durch eine Öffnung jedes gelben Tors",
      "passez par une ouverture de chaque porte jaune", "passa per un'apertura di ogni porta gialla",
      "pasa por una abertura de cada puerta amarilla"};
  constexpr const char* kStays[5] = {"he stays where you leave him", "er bleibt, wo du ihn lässt",
                                     "il reste où vous le laissez", "resta dove lo lasci",
                                     "se queda donde lo dejes"};
  constexpr const char* kTapTheSword[5] = {"tap the sword", "tippe das Schwert", "touchez l'épée",
                                           "tocca la spada", "toca la espada"};
  constexpr const char* kTapAround[5] = {"a tap around the hero", "ein Tipp neben den Helden",
                                         "une touche autour du héros", "un tocco intorno all'eroe",
                                         "un toque alrededor del héroe"};
  constexpr const char* kArrow[5] = {"{arrow button}", "{Pfeiltaste}", "{bouton flèche}", "{tasto freccia}",
                                     "{botón de flecha}"};
  constexpr const char* kSword[5] = {"{The sword button}", "{Die Schwerttaste}", "{Le bouton épée}",
                                     "{Il tasto spada}", "{El botón de espada}"};
  constexpr const char* kShield[5] = {"{The shield button}", "{Die Schildtaste}", "{Le bouton bouclier}",
                                      "{Il tasto scudo}", "{El botón de escudo}"};
  constexpr const char* kRight[5] = {"right", "rechts", "droit", "destr", "derech"};
  constexpr const char* kDownLands[5] = {"down lands her", "unten landet sie", "le bas la pose",
                                         "giù la posa", "abajo la posa"};
  constexpr const char* kTurnsFirst[5] = {"he first turns on the spot", "wendet er erst", "il pivote d'abord",
                                          "prima si gira", "antes se gira"};
  constexpr const char* kOnlyLowers[5] = {"Letting go only lowers it", "Loslassen senkt sie nur",
                                          "ne fait que baisser la garde", "abbassa solo la guardia",
                                          "solo baja la guardia"};
  constexpr const char* kLetGoToStrike[5] = {"Let go to strike", "Lass los, um", "Relâchez pour frapper",
                                             "Lascia per colpire", "Suelta para golpear"};
  constexpr const char* kEqualsInAScene[5] = {
      "in a scene their =", "in einer Szene blättert ihr =", "dans une scène, leur =",
      "in una scena il loro =", "en una escena, su ="};
  constexpr const char* kPanelTurns[5] = {
      "the panel at the top left and the buttons turn to whoever you lead",
      "wechseln die Tafel oben links und die Tasten zu dem, den du führst",
      "le panneau en haut à gauche et les boutons passent à celui que vous dirigez",
      "il pannello in alto a sinistra e i tasti passano a chi guidi",
      "el panel de arriba a la izquierda y los botones pasan a quien guías"};
  constexpr const char* kArrowsMove[5] = {
      "move the choice up or down a row", "rücken die Auswahl eine Zeile hinauf oder hinab",
      "montent ou descendent le choix d'une ligne", "spostano la scelta di una riga in su o in giù",
      "suben o bajan la selección una fila"};
  constexpr const char* kBlueLifts[5] = {"small wooden crate to break it; up lifts a blue one",
                                         "kleine Holzkiste, um sie zu zerbrechen; Oben hebt eine blaue",
                                         "petite caisse en bois pour la briser ; haut soulève une bleue",
                                         "cassa di legno piccola per romperla; su solleva una blu",
                                         "caja de madera pequeña para romperla; arriba levanta una azul"};
  constexpr const char* kItemsFound[5] = {
      "Items found (the orbs taken, foes' too, out of one for each orb and wooden crate of the level; more "
      "read as all)",
      "Gefunden (genommene Kugeln, auch von Gegnern, von einer je Kugel und Holzkiste des Levels; mehr "
      "zählen "
      "als alle)",
      "Objets trouvés (les orbes pris, ceux des ennemis aussi, sur un par orbe et par caisse en bois du "
      "niveau ; au-delà, c'est tout)",
      "Oggetti trovati (le sfere prese, anche dai nemici, su una per sfera e cassa di legno del livello; di "
      "più vale tutto)",
      "Objetos (los orbes cogidos, también los de enemigos, sobre uno por orbe y por caja de madera del "
      "nivel; más cuentan como todos)"};
  constexpr const char* kShareOfItems[5] = {"beside the orb the share of the level's items found",
                                            "neben der Kugel der Anteil der Funde des Levels",
                                            "près de l'orbe la part des objets du niveau trouvés",
                                            "accanto alla sfera la parte degli oggetti del livello trovati",
                                            "junto al orbe la parte de los objetos del nivel hallados"};
  const Case cases[] = {
      {1169, kPanelTurns, nullptr},
      {1172, kArrowsMove, "scroll"},
      {1176, kBlueLifts, nullptr},
      {1180, kItemsFound, nullptr},
      {1181, kShareOfItems, nullptr},
      {1164, kArrow, nullptr, kRight},
      {1167, kSword, nullptr, kRight},
      {1168, kShield, nullptr, kRight},
      {1163, kTapAround, nullptr},
      {1166, kRope, nullptr},
      {1167, kTapQuickly, nullptr},
      {1168, kUpOnThePad, nullptr},
      {1168, kTapTheSword, "special action"},
      {1169, kUpOnThePad, "2 s"},
      {1170, kDownLands, nullptr},
      {1177, kGates, nullptr},
      {1177, kStays, nullptr},
      {1163, kTurnsFirst, nullptr},
      {1168, kOnlyLowers, nullptr, kLetGoToStrike},
      {1175, kEqualsInAScene, nullptr},
  };
  const auto pages = tools::HelpPageTexts();
  for (const Case& c : cases) {
    const DemoText* page = nullptr;
    for (const auto& [id, text] : pages)
      if (id == c.page) page = &text;
    ASSERT_NE(page, nullptr) << c.page;
    for (int language = 0; language < 5; ++language) {
      const std::string text = (*page)[language];
      EXPECT_NE(text.find(c.words[language]), std::string::npos) << c.page << " " << language << ": " << text;
      if (c.absent != nullptr)
        EXPECT_EQ(text.find(c.absent), std::string::npos) << c.page << " " << language << ": " << text;
      if (c.absentWords != nullptr)
        EXPECT_EQ(text.find(c.absentWords[language]), std::string::npos)
            << c.page << " " << language << ": " << text;
    }
  }
}

// The loading screen describes the level it loads (text 1112 + 2 x chapter
// + level), wrapped to three quarters of the screen: each level of the demo
// road has words of its own, a few lines long.
TEST_F(DemoHelpTexts, EveryLevelOfTheDemoRoadHasItsOwnDescription) {
  const std::pair<int, int> road[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1},
                                      {4, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1}};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    std::set<std::string> descriptions;
    for (const auto& [chapter, level] : road) {
      const int id = 1112 + 2 * chapter + level;
      const auto [lines, widest] = Wrapped(id, 9, W / 4 * 3 - 2);
      EXPECT_GE(lines, 1) << language << " " << id;
      EXPECT_LE(lines, 4) << language << " " << id;
      descriptions.insert(GetText(id));
    }
    EXPECT_EQ(descriptions.size(), std::size(road)) << language;
  }
}

// Four levels ask for what the help pages teach only in passing, so their
// loading screen says how: the duelling ground's exchanges are won with the
// sword tapped as the duellist's blade comes (which wins the ground), the
// armed champion is grabbed with the pad's up, close before him (its phrase
// as the Lady's page says it), as is the last duellist in his opening (the
// grab fells him at once), and the keeper of the track is weathered by
// weaving left and right while the rider's orbs strike him (and his attacks
// are named: his bombs and his beam).
TEST_F(DemoHelpTexts, TheLevelsThatAskForUntaughtMovesSayHow) {
  constexpr int kDuellingGround = 1112 + 2 * 4;
  constexpr int kArmedChampion = 1112 + 2 * 4 + 1;
  constexpr int kKeeperOfTheTrack = 1112 + 2 * 3 + 1;
  constexpr int kDuellistsGround = 1112 + 2 * 6 + 1;
  const char* tapTheSword[5] = {"tap the sword", "Tippe das Schwert", "touchez l'épée", "tocca la spada",
                                "toca la espada"};
  const char* weave[5] = {"left and right", "links und rechts", "à gauche et à droite",
                          "a sinistra e a destra", "a izquierda y derecha"};
  const char* bombs[5] = {"bombs", "Bomben", "bombes", "bombe", "bombas"};
  const char* beam[5] = {"beam", "Strahl", "rayon", "raggio", "rayo"};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    const std::string champion = GetText(kArmedChampion);
    const std::string keeper = GetText(kKeeperOfTheTrack);
    EXPECT_NE(champion.find(kUpOnThePad[language]), std::string::npos) << language << ": " << champion;
    const std::string duellist = GetText(kDuellistsGround);
    EXPECT_NE(duellist.find(kUpOnThePad[language]), std::string::npos) << language << ": " << duellist;
    EXPECT_NE(keeper.find(weave[language]), std::string::npos) << language << ": " << keeper;
    EXPECT_NE(keeper.find(bombs[language]), std::string::npos) << language << ": " << keeper;
    EXPECT_NE(keeper.find(beam[language]), std::string::npos) << language << ": " << keeper;
    const std::string duel = GetText(kDuellingGround);
    EXPECT_NE(duel.find(tapTheSword[language]), std::string::npos) << language << ": " << duel;
  }
}

// The two fights of the demo's first levels say what they ask on their
// loading screen: the first level's corner, its soldiers (a fight the player
// may take or run past), and the guard post's three guards, fought with the
// sword button.
TEST_F(DemoHelpTexts, TheFirstFightsSayWhatTheyAsk) {
  constexpr int kFirstLevel = 1112 + 2 * 1;
  constexpr int kGuardPost = 1112 + 2 * 2;
  const char* soldiers[5] = {"soldiers", "Soldaten", "soldats", "soldati", "soldados"};
  const char* guards[5] = {"three guards", "Drei Wachen", "trois gardes", "tre guardie", "tres guardias"};
  const char* sword[5] = {"sword button", "Schwerttaste", "bouton épée", "tasto spada", "botón de espada"};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    const std::string first = GetText(kFirstLevel);
    const std::string post = GetText(kGuardPost);
    EXPECT_NE(first.find(soldiers[language]), std::string::npos) << language << ": " << first;
    EXPECT_NE(post.find(guards[language]), std::string::npos) << language << ": " << post;
    EXPECT_NE(post.find(sword[language]), std::string::npos) << language << ": " << post;
  }
}

// The riding levels whose course of gates asks him to steer (the riding
// track, the wild track and the narrow pass) say so on their loading
// screen, in the words the riding page's steering takes up.
TEST_F(DemoHelpTexts, TheRidingCoursesSayTheyAskForSteering) {
  const int courses[] = {1112 + 2 * 3, 1112 + 2 * 5, 1112 + 2 * 5 + 1};
  const char* gates[5] = {"gate", "Tor", "porte", "port", "puerta"};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    for (int id : courses) {
      const std::string words = GetText(id);
      EXPECT_NE(words.find(gates[language]), std::string::npos) << language << " " << id << ": " << words;
    }
  }
}

// The loading screen shows "Level N" (text 1024 and the level's number in
// the game's order) over the level's name (text 1094 + N, in font bank 5
// spaced 2); Levels and Records number their rows so and Levels names the
// focused one in bank 9. The game's order takes the chapters out of turn
// (the riding track, chapter 3, comes before the guard post, chapter 2), so
// a name gives no chapter's number, which would read out of order: each
// level's name in every language is its own, names no chapter and fits the
// screen on one line.
TEST_F(DemoHelpTexts, EveryLevelsNameIsItsNameAlone) {
  const char* chapterWord[5] = {"Chapter", "Kapitel", "Chapitre", "Capitolo", "Capítulo"};
  const char* levelWord[5] = {"Level", "Level", "Niveau", "Livello", "Nivel"};
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    EXPECT_STREQ(GetText(1024), levelWord[language]) << language;
    std::set<std::string> names;
    for (int chapter = 1; chapter <= 6; ++chapter)
      for (int level = 0; level <= 1; ++level) {
        const int id = 1094 + DisplayedLevelNumber(chapter, level);
        const std::string name = GetText(id);
        EXPECT_EQ(name.find(chapterWord[language]), std::string::npos)
            << language << " " << chapter << "." << level << ": " << name;
        EXPECT_EQ(name.find_first_of("0123456789"), std::string::npos)
            << language << " " << chapter << "." << level << ": " << name;
        names.insert(name);
        CSprite* heading = GameBank(game, 5);
        const int32_t spacing = heading->charSpacing;
        heading->charSpacing = 2;
        EXPECT_EQ(Wrapped(id, 5, W - 10).first, 1) << language << " " << name;
        heading->charSpacing = spacing;
        EXPECT_EQ(Wrapped(id, 9, W - 10).first, 1) << language << " " << name;
      }
    EXPECT_EQ(names.size(), 12u) << language;
  }
}

// The credits scroll texts 14337 to 14408 (but 14342 and 14343), each
// wrapped to 440: the demo's own words, no line said twice, each a few lines.
TEST_F(DemoHelpTexts, TheCreditsSayEachLineOnce) {
  for (int language = 0; language < 5; ++language) {
    game->StringTable()->wanted[14] = 1;
    UseLanguage(language);
    std::set<std::string> said;
    int shown = 0;
    for (int id = 14337; id <= 14408; ++id) {
      if (id == 14342 || id == 14343) continue;
      const std::string text = GetText(id);
      if (text.empty()) continue;
      ++shown;
      EXPECT_TRUE(said.insert(text).second) << language << " " << id << ": " << text;
      EXPECT_LE(Wrapped(id, 9, 440).first, 6) << language << " " << id;
    }
    EXPECT_GE(shown, 5) << language;
  }
}

TEST_F(DemoHelpTexts, TheDifficultyAndOptionsTextsFitTheirPlaces) {
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    EXPECT_EQ(Wrapped(39, 8, W - 20).first, 1) << language << ": the difficulty menu's title";
    EXPECT_EQ(Wrapped(1054, 8, W - 20).first, 1) << language << ": the options' title";
    EXPECT_EQ(Wrapped(1066, 5, 470).first, 1) << language << ": the options' third row";
    // The records screen's name of the difficulty it lists, over its arrows.
    for (int d = 0; d < 3; ++d) {
      EXPECT_GT(std::strlen(GetText(85 + d)), 0u) << language << " " << d;
      EXPECT_STREQ(GetText(85 + d), GetText(36 + d)) << language << ": the difficulty menu's name";
      EXPECT_EQ(Wrapped(85 + d, 5, W - 10).first, 1) << language << " " << d;
    }
    for (int id : {81, 82}) {
      const auto [lines, widest] = Wrapped(id, 9, W / 2);
      EXPECT_GE(lines, 1) << language << " " << id;
      EXPECT_LE(lines, 3) << language << " " << id << ": the reason under the rows";
    }
  }
}

// The results name their first row for what it counts (the bosses felled,
// and the riding beasts, whose falls count alike) and fit it left of the
// values; their prompt, which the title and the
// loading screen share, says that a tap goes on; the game-complete line
// says the demo is finished and what a tap does, in a few lines inside the
// video area (240 wide, less its margins).
TEST_F(DemoHelpTexts, TheResultsAndTheGamesEndSayWhatTheyShow) {
  UseLanguage(0);
  EXPECT_STREQ(GetText(1207), "Bosses and beasts");
  EXPECT_STREQ(GetText(1213), "Tap to continue");
  EXPECT_STREQ(GetText(1214), "You have finished the demo. Tap to return to the main menu.");
  for (int language = 0; language < 5; ++language) {
    UseLanguage(language);
    EXPECT_EQ(Wrapped(1207, 5, W * 3 / 4 - 60).first, 1) << language << ": the first row's label";
    EXPECT_EQ(Wrapped(1213, 5, W - 50).first, 1) << language << ": the prompt";
    const int lines = Wrapped(1214, 5, 240 - 24).first;
    EXPECT_GE(lines, 2) << language;
    EXPECT_LE(lines, 5) << language << ": the game-complete line";
  }
}

// The touch buttons' pictures (dark on the button's face) show the key they
// press: the hero's top, middle and bottom buttons three different pictures,
// each the same pressed and idle; the Lady's middle button the hero's attack
// picture, her bottom one a picture of its own (her magic).
TEST_F(DemoHelpTexts, TheButtonsPicturesShowWhatTheyDo) {
  // The dark pixels of a frame drawn at (0, 0), as offsets from the button's
  // middle.
  auto picture = [&](int bank, int frame) {
    std::set<std::pair<int, int>> dark;
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W * 320, 0x7FFF);
    GameBank(game, bank)->DrawFrame(frame, 0, 0, 0);
    const int size = GameBank(game, bank)->GetFrameModuleWidth(frame, 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint16_t p = game->FrameBuffer()[y * W + x];
        if ((p & 31) <= 3 && ((p >> 5) & 31) <= 3 && ((p >> 10) & 31) <= 3)
          dark.insert({x - size / 2, y - size / 2});
      }
    return dark;
  };
  const auto up = picture(26, 12), attack = picture(26, 16), guard = picture(28, 18);
  EXPECT_FALSE(up.empty());
  EXPECT_FALSE(attack.empty());
  EXPECT_FALSE(guard.empty());
  EXPECT_NE(up, attack);
  EXPECT_NE(attack, guard);
  EXPECT_NE(up, guard);
  EXPECT_EQ(picture(26, 11), up);
  EXPECT_EQ(picture(26, 15), attack);
  EXPECT_EQ(picture(28, 17), guard);
  EXPECT_EQ(picture(27, 10), attack);
  // The Lady's aim is the shield button in every build: the plain build's
  // bottom button shows the guard's shield for her too.
  EXPECT_EQ(picture(27, 14), guard);
}

// The hints drawn beside the soft keys look like no button, so that nothing
// on a menu invites a tap that does nothing: the left one is empty, the
// right one a small label (the desktop key of the X beside it), far from the
// 24-pixel box of a key's icon.
TEST_F(DemoHelpTexts, TheSoftKeysHintsAreNoButtons) {
  CSprite* keys = GameBank(game, 12);
  ASSERT_NE(keys, nullptr);
  auto drawn = [&](int frame) {
    // A ground colour that no icon uses.
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W * 320, 0x1234);
    keys->DrawFrame(frame, 100, 100, 0);
    return static_cast<int>(std::count_if(game->FrameBuffer(), game->FrameBuffer() + W * 320,
                                          [](uint16_t p) { return p != 0x1234; }));
  };
  EXPECT_EQ(drawn(4), 24 * 24) << "the back key's icon";
  EXPECT_EQ(drawn(14), 0);
  const int label = drawn(15);
  EXPECT_GT(label, 0);
  EXPECT_LT(label, 24 * 24 / 4);
}

}  // namespace
