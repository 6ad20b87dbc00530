// The save container.
// Stand-in: creation only; the save image, its stream and "data.sav" come
// with the save container.
#pragma once

class CSaveData {
 public:
  // 0 on success.
  int Init() { return 0; }
  void Free() {}
};
