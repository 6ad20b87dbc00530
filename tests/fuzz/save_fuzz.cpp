// "data.sav": the file checks, then the data stream over what was accepted.
#include <cstdint>
#include <memory>

#include "core/alloc.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/save_file_writer.h"

namespace {

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::Bytes data = {0x45, 0x33, 0x22, 0x11, 1, 2, 1, 0};
    data.resize(1200, 3);
    return tools::BuildSaveFile(tools::BuildSavePayload(data));
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(save_fuzz) {
  fuzz::WriteFile("data.sav", fuzz::MakeInput(data, size, Seed()));
  // A fresh game and save container for every input, freed before the next:
  // whatever one input leaks stays unfreed, and the leak check sees it.
  auto game = std::make_unique<CGame>();
  game->SetChapter(-1);
  SetRunningGame(game.get());
  CSaveData* save = GameNew<CSaveData>();
  game->UseSaveData(save);
  if (save != nullptr && save->Init() == 0 && save->ReadFile() == 0) {
    CMemStream* stream = save->GetDataStream();
    stream->Rewind();
    uint8_t record[64];
    for (int i = 0; i < 8; ++i) stream->Read(record, sizeof record);
    save->GetRecordLength(0);
    // The profile record behind the section header, and the probes.
    CProfile profile;
    stream->Rewind();
    stream->Skip(8);
    LoadProfile(&profile, stream, true);
    profile.HasSavedGame();
    profile.GetSavedChapter();
    profile.GetSavedLevel();
    profile.CanContinue();
    profile.UpdateProgress(game->Chapter(), game->Level());
    profile.OnLevelStart({false, nullptr, nullptr, false});
    profile.GetMaxHealth();
    save->Snapshot();
    save->Restore();
  }
  GameDelete(save);
  SetRunningGame(nullptr);
  return 0;
}
