// The hero's record of a saved game from arbitrary bytes: whatever the bytes,
// loading reads no further than the record's fields and leaves the hero with
// references only into the level it was loaded into.
#include <cstdint>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/save_data.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/character_test_access.h"

namespace {

hero_test::HeroWorld& World() {
  static hero_test::HeroWorld* world = [] {
    auto* w = new hero_test::HeroWorld;
    for (int i = 0; i < 3; ++i) w->Add(LIST_PROPS, 0, 0, 0);
    w->records.assign(4, LevelRecord{});
    return w;
  }();
  return *world;
}

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    CActorPlayer hero(&World());
    (void)hero.Reset(0);
    Inside(hero).heldObject = World().lists[LIST_PROPS][1];
    Inside(hero).pathRecords[3] = &World().records[2];
    tools::Bytes bytes(kHeroRecordLargest, 0);
    CMemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    hero.Save(&stream);
    bytes.resize(static_cast<size_t>(stream.position));
    return bytes;
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(hero_record_fuzz) {
  tools::Bytes record = fuzz::MakeInput(data, size, Seed());
  CActorPlayer hero(&World());
  if (hero.Reset(0) != 0) return 0;
  CMemStream stream(record.data(), static_cast<int32_t>(record.size()));
  hero.Load(&stream);
  // Whatever was read, the hero can be saved again and stays within bounds.
  if (Inside(hero).health < 0 || Inside(hero).health > hero.GetMaxHealth()) __builtin_trap();
  if (Inside(hero).sequenceStep < 0 || Inside(hero).sequenceStep > 3) __builtin_trap();
  tools::Bytes again(kHeroRecordLargest, 0);
  CMemStream out(again.data(), static_cast<int32_t>(again.size()));
  hero.Save(&out);
  CActor plain(&World());
  (void)plain.AllocAttachments(2);
  CMemStream base(record.data(), static_cast<int32_t>(record.size()));
  plain.LoadState(&base);
  return 0;
}
