// Reading of the animated model entries: every read is counted against the
// entry's size, so that no count in a damaged entry can make a loader read
// past the entry or allocate more than the entry could describe.
#pragma once

#include <cstdint>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/skeletal_model.h"

class EntryReader {
 public:
  EntryReader(CDataStream* stream, int32_t size) : stream_(stream), left_(size < 0 ? 0 : size) {}

  // False (and the reader marked bad) when fewer than n bytes remain.
  bool Need(int64_t n) {
    if (n < 0 || n > left_) bad_ = true;
    return !bad_;
  }
  int32_t U16() { return Take(2) ? stream_->ReadU16() & 0xFFFF : 0; }
  int16_t S16() { return Take(2) ? static_cast<int16_t>(stream_->ReadU16()) : 0; }
  int8_t S8() { return Take(1) ? static_cast<int8_t>(stream_->ReadU8()) : 0; }
  uint32_t U32() { return Take(4) ? stream_->ReadU32() : 0; }
  void Skip(int64_t n) {
    if (Take(n)) stream_->Skip(static_cast<int32_t>(n));
  }
  bool Bad() const { return bad_; }
  int64_t Left() const { return left_; }

  struct Mark {
    int32_t position;
    int64_t left;
  };
  Mark Here() const { return {stream_->Tell(), left_}; }
  void Return(const Mark& mark) {
    stream_->Seek(mark.position);
    left_ = mark.left;
  }

 private:
  bool Take(int64_t n) {
    if (!Need(n)) return false;
    left_ -= n;
    return true;
  }
  CDataStream* stream_;
  int64_t left_;
  bool bad_ = false;
};

// A zero-filled array from the game's allocator (at least one element).
template <class T>
T* AllocArray(int64_t count) {
  return static_cast<T*>(GameAlloc(static_cast<size_t>(count > 0 ? count : 1) * sizeof(T)));
}

// The 15-bit form of a 24-bit colour: low byte to bits 0-4, middle byte to
// bits 5-9, high byte to bits 10-14.
inline uint16_t Colour15(uint32_t c) {
  return static_cast<uint16_t>(((c >> 3) & 0x1F) | ((c >> 6) & 0x3E0) | ((c >> 9) & 0x7C00));
}

// One polygon record of the entry (layout chosen by the node flags) and its
// size in bytes.
void ReadModelPolygon(EntryReader& r, uint16_t flags, ModelPolygon& p);
inline int64_t PolygonBytes(uint16_t flags) {
  return 8 + ((flags & kNodeExtraWord) ? 2 : 0) + ((flags & kNodeTextured) ? 12 : 0) +
         ((flags & kNodeColours) ? 12 : 0);
}

// The key and track counts of a node header, in file order.
struct TrackCounts {
  int32_t alphaKeys, alphaTracks, scrollKeys, scrollTracks, colourKeys, colourTracks;
};
inline TrackCounts ReadTrackCounts(EntryReader& r) {
  TrackCounts c;
  c.alphaKeys = r.U16();
  c.alphaTracks = r.U16();
  c.scrollKeys = r.U16();
  c.scrollTracks = r.U16();
  c.colourKeys = r.U16();
  c.colourTracks = r.U16();
  return c;
}
// The material tracks after a node's vertex data. Key totals larger than the
// node header's counts fail. 0, or -1.
int ReadMaterialTracks(EntryReader& r, uint16_t flags, int32_t polygonCount, const TrackCounts& counts,
                       MaterialTrackSet& t);
void FreeMaterialTracks(MaterialTrackSet& t);
