// The installer hooks.
#include "installer/hooks.h"

#include <optional>
#include <string>
#include <vector>

#include "installer/device.h"
#include "installer/install_folder.h"

namespace velmic {
namespace {

// Slot N of every set names the same file, so slot N of the second or third set replaces slot N of
// the plain set; slots holding "" are skipped.
constexpr int kSlots = 4;
constexpr int kLanguageCount = 5;

enum FileSet { SET_PLAIN, SET_SECOND, SET_THIRD, SET_COUNT };

// The fourth slot is empty in every set.
constexpr const wchar_t* kFileSets[SET_COUNT][kSlots] = {
    {L"bbms.bar", L"sprites.bar", L"Karvessa.exe", L""},
    {L"_bbms.bar", L"_sprites.bar", L"_Karvessa.exe", L""},
    {L"Tbbms.bar", L"Tsprites.bar", L"TKarvessa.exe", L""},
};
// The program's slot: after InstallSet, the plain name in this slot holds the chosen build's
// program, and that is what InstallExit starts.
constexpr int kProgramSlot = 2;

// Indexed by language; LaunchQuestion turns any index outside 0 to 4 into 0, so -1 or 5 gives the
// first entry.
constexpr const wchar_t* kLaunchQuestions[kLanguageCount] = {
    L"Do you want to launch the game after installation?",
    L"Voulez-vous lancer le jeu à la fin de son installation ?",
    L"Möchtest du das Spiel nach der Installation starten?",
    L"Vuoi eseguire il gioco dopo l'installazione?",
    L"¿Quieres ejecutar el juego después de instalarlo?",
};

constexpr const wchar_t* kRemovalQuestions[kLanguageCount] = {
    L"Do you want to remove saved file(s)?",
    L"Voulez-vous supprimer le(s) fichier(s) sauvegardé(s) ?",
    L"Möchtest du gespeicherte Dateien entfernen?",
    L"Vuoi eliminare i file salvati?",
    L"¿Quieres eliminar el/los dato(s) guardado(s)?",
};

// Only a Yes answer gives true; any other result of the box counts as No.
bool Ask(host::HWND parent, const wchar_t* question) {
  return host::MessageBoxW(parent, question, kQuestionCaption, host::MB_YESNO | host::MB_ICONQUESTION) ==
         host::IDYES;
}

// ASCII letters are compared without case: "SLOT1.SAV" ends in ".SAV", which becomes ".sav" and
// matches. Names under four characters never match.
bool EndsWithSav(const std::wstring& name) {
  if (name.size() < 4) return false;
  std::wstring end = name.substr(name.size() - 4);
  for (wchar_t& c : end) {
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
  }
  return end == L".sav";
}

// Puts the chosen set's files over the plain names. A file that cannot be
// moved leaves its plain file in place and is itself kept (marked in `kept`).
void InstallSet(const CInstallFolder& folder, FileSet set, bool kept[SET_COUNT][kSlots]) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const wchar_t* name = kFileSets[set][slot];
    // When the chosen set's file is absent, it is neither moved nor marked, and the plain file
    // stays as it was.
    if (name[0] == 0 || !folder.HasRegularFile(name)) continue;
    std::optional<std::wstring> from = folder.PathOf(name);
    std::optional<std::wstring> to = folder.PathOf(kFileSets[SET_PLAIN][slot]);
    // The mark tells RemoveOtherSets to leave this file, so a build that could not be moved is not
    // deleted as well.
    if (!from || !to || !host::MoveFileW(from->c_str(), to->c_str())) kept[set][slot] = true;
  }
}

// Deletes the second and third sets' leftover files except those marked kept. A file that was
// moved no longer exists under its set name. The plain set is never touched, and a failed deletion
// is ignored.
void RemoveOtherSets(const CInstallFolder& folder, const bool kept[SET_COUNT][kSlots]) {
  for (int slot = 0; slot < kSlots; ++slot) {
    for (FileSet set : {SET_SECOND, SET_THIRD}) {
      const wchar_t* name = kFileSets[set][slot];
      if (name[0] == 0 || kept[set][slot] || !folder.HasRegularFile(name)) continue;
      if (std::optional<std::wstring> path = folder.PathOf(name)) host::DeleteFileW(path->c_str());
    }
  }
}

// Shared result of the hooks that do no work of their own.
int ReturnZero() {
  return 0;
}

}  // namespace

const wchar_t* const kQuestionCaption = L"Morvane";

const wchar_t* LaunchQuestion(int language) {
  return kLaunchQuestions[language >= 0 && language < kLanguageCount ? language : 0];
}

const wchar_t* RemovalQuestion(int language) {
  return kRemovalQuestions[language >= 0 && language < kLanguageCount ? language : 0];
}

// Every argument is ignored.
int InstallInit(host::HWND, host::BOOL, host::BOOL, const wchar_t*) {
  return ReturnZero();
}

int UninstallExit(host::HWND) {
  return ReturnZero();
}

int InstallExit(host::HWND parent, const wchar_t* folderName, host::WORD failedFolders,
                host::WORD failedFiles, host::WORD failedRegistryKeys, host::WORD failedRegistryValues,
                host::WORD failedShortcuts) {
  // The installation goes on all the same.
  if (failedFolders != 0 || failedFiles != 0 || failedRegistryKeys != 0 || failedRegistryValues != 0 ||
      failedShortcuts != 0) {
    host::DestroyWindow(parent);
  }

  // When the folder is not valid, all file work is skipped. The launch question is still asked,
  // but PathOf then gives nothing, so nothing starts.
  CInstallFolder folder(folderName);
  // With any result other than BUILD_SECOND or BUILD_THIRD, the plain files stay and only the
  // other sets' files are removed.
  int build = SelectBuild();
  // All false: only InstallSet marks a file as kept.
  bool kept[SET_COUNT][kSlots] = {};
  if (folder.IsValid()) {
    if (build == BUILD_SECOND) InstallSet(folder, SET_SECOND, kept);
    if (build == BUILD_THIRD) InstallSet(folder, SET_THIRD, kept);
    // This runs for the plain build too, and then removes both other sets.
    RemoveOtherSets(folder, kept);
  }

  if (!Ask(parent, LaunchQuestion(GetLanguageIndex()))) return kHookDone;

  // Only the game itself is ever started, and only from where it was installed.
  const wchar_t* program = kFileSets[SET_PLAIN][kProgramSlot];
  std::optional<std::wstring> path = folder.PathOf(program);
  // Requires a regular file, so a folder bearing the program's name is never started.
  if (!path || !folder.HasRegularFile(program)) return kHookDone;
  host::PROCESS_INFORMATION process = {};
  if (host::CreateProcessW(path->c_str(), nullptr, nullptr, nullptr, host::FALSE, 0, nullptr, nullptr,
                           nullptr, &process)) {
    host::DestroyWindow(parent);
  }
  return kHookDone;
}

int UninstallInit(host::HWND parent, const wchar_t* folderName) {
  // Both answers return kHookContinue; No only keeps the saves.
  if (!Ask(parent, RemovalQuestion(GetLanguageIndex()))) return kHookContinue;
  CInstallFolder folder(folderName);
  // The whole list first, then the deletions, so that the search never sees
  // the folder change under it.
  std::vector<std::wstring> saved = folder.ListRegularFiles(L"*.sav");
  for (const std::wstring& name : saved) {
    // The search pattern alone is not relied on: each listed name is checked again, so only names
    // ending in ".sav" (in any ASCII case) are deleted.
    if (!EndsWithSav(name)) continue;
    if (std::optional<std::wstring> path = folder.PathOf(name)) host::DeleteFileW(path->c_str());
  }
  return kHookContinue;
}

}  // namespace velmic
