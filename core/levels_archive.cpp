// The running game's reads of "levels.bar": the chapter entries and their
// tables.
#include <algorithm>

#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/core_run.h"
#include "core/data_stream.h"

namespace {

// Where a chapter's reads start: its entry, or the file's start for a chapter
// without one; -1 when the outer table could not be read.
int64_t LevelsEntryStart(int indexResult, const BarIndex& index, int32_t chapter) {
  // An outer table that could not be read gives -1, and both openers treat that as failure.
  if (indexResult != kBarOk) return -1;
  return std::max<int64_t>(ChapterEntryPosition(index, chapter), 0);
}

}  // namespace

// Adds the level counts of the chapters before this one to the level: chapter 3, level 1 gives 1 +
// 0 + 2 + 2 = 5. Chapter 0 has no levels, and chapters past the table add nothing more.
int CCoreRun::GetLevelNumber(int inChapter, int inLevel) const {
  static constexpr int kLevelCounts[kChapterCount] = {0, 2, 2, 2, 2, 2, 2};
  int number = inLevel;
  for (int c = 0; c < inChapter && c < kChapterCount; ++c) number += kLevelCounts[c];
  return number;
}

CDataStream* CCoreRun::OpenLevelsStream(int32_t offset, int32_t inChapter) {
  if (inChapter < 0) inChapter = chapter;
  CDataStream* stream = CDataStream::Open(kLevelsFile, 0);
  if (stream == nullptr) return nullptr;
  // Reading the outer table refills the member barIndex, which ReadChapterData then consults for
  // the chapter's entry.
  const int64_t entry = LevelsEntryStart(BarReadIndex(&barIndex, stream, 0), barIndex, inChapter);
  // The sum is computed in 64 bits. A seek target past INT32_MAX or before the file's start closes
  // the stream and gives null.
  if (entry < 0 || entry + offset > INT32_MAX || entry + offset < 0) {
    CDataStream::Close(&stream);
    return nullptr;
  }
  stream->Seek(static_cast<int32_t>(entry + offset));
  return stream;
}

// Works like OpenLevelsStream, but through a CFileReader, which the table reads use; it refills
// barIndex too.
CFileReader* CCoreRun::OpenLevelsFile(int32_t offset, int32_t inChapter) {
  if (inChapter < 0) inChapter = chapter;
  CFileReader* reader = CFileReader::Create(kLevelsFile, 0);
  if (reader == nullptr) return nullptr;
  const int64_t entry = LevelsEntryStart(BarReadIndexFile(&barIndex, reader, 0), barIndex, inChapter);
  if (entry < 0 || entry + offset > INT32_MAX || entry + offset < 0) {
    CFileReader::Close(&reader);
    return nullptr;
  }
  reader->Seek(static_cast<int32_t>(entry + offset));
  return reader;
}

int CCoreRun::ReadChapterData(int32_t c) {
  // Chapters outside the game's slots cannot be held.
  if (c < 0 || c >= kChapterCount) return kChapterNoRecord;
  // A chapter already held is not read again. A slot left filled after a failure would therefore
  // read as loaded, which is why LoadChapterData empties it.
  if (chapterData[c] != nullptr) return kChapterOk;
  CChapterData* data = GameNew<CChapterData>();
  if (data == nullptr) return kChapterNoRecord;
  // The record sits in its slot from here on, so every failure return below leaves a partly filled
  // record behind.
  chapterData[c] = data;

  CFileReader* reader = OpenLevelsFile(0, c);
  if (reader == nullptr) return kChapterNoFile;
  // The opener falls back to the file's start for a chapter without an
  // entry; there is no chapter to read there.
  if (ChapterEntryPosition(barIndex, c) < 0) {
    CFileReader::Close(&reader);
    return kChapterNoFile;
  }
  BarIndex sections;
  // The chapter's entry starts with its own table of sections. It must list exactly
  // kChapterSections of them, and positions holds one end position more than count, which gives
  // each section its size.
  const int status = BarReadIndexFile(&sections, reader, 0);
  CFileReader::Close(&reader);
  if (status != kBarOk || sections.count != kChapterSections) return kChapterBadSections;
  for (int s = 0; s < kChapterSections; ++s) {
    // Sizes are differences of neighbouring positions, and a backwards pair fails the chapter.
    if (sections.positions[s + 1] < sections.positions[s]) return kChapterBadSections;
    data->sectionPos[s] = sections.positions[s];
    data->sectionSize[s] = sections.positions[s + 1] - sections.positions[s];
  }

  // Section 0 is decoded as one entry and handed to ReadChapterTable; levelCount is only used
  // after it.
  CDataStream* stream = OpenLevelsStream(static_cast<int32_t>(data->sectionPos[0]), c);
  if (stream == nullptr) return kChapterNoStream;
  // A damaged section decodes short and fails the table checks.
  (void)stream->DecodeEntry(static_cast<int32_t>(data->sectionSize[0]), 0, nullptr, true);
  const int result = ReadChapterTable(data, stream);
  stream->EndEntry();
  // The stream is closed on failures too.
  CDataStream::Close(&stream);
  if (result != kChapterOk) return result;

  const int32_t L = data->levelCount;
  // At least one element is allocated, also for a chapter with no levels, so both arrays exist
  // whatever levelCount is.
  data->levelPos = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * static_cast<size_t>(L > 0 ? L : 1)));
  data->levelSize = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * static_cast<size_t>(L > 0 ? L : 1)));
  if (data->levelPos == nullptr || data->levelSize == nullptr) return kChapterNoLevelArrays;
  // Section 4 holds the table of levels and is opened at that section's position.
  reader = OpenLevelsFile(static_cast<int32_t>(data->sectionPos[4]), c);
  if (reader == nullptr) return kChapterNoLevelsFile;
  BarIndex levels;
  const int levelStatus = BarReadIndexFile(&levels, reader, static_cast<int32_t>(data->sectionPos[4]));
  CFileReader::Close(&reader);
  if (levelStatus != kBarOk) return kChapterBadLevelTable;
  for (int32_t l = 0; l < L; ++l) {
    // Levels beyond the table's count, or with a backwards range, get position and size 0 instead
    // of failing the chapter.
    const bool present = l < levels.count && levels.positions[l + 1] >= levels.positions[l];
    data->levelPos[l] = present ? levels.positions[l] : 0;
    data->levelSize[l] = present ? levels.positions[l + 1] - levels.positions[l] : 0;
  }
  return kChapterOk;
}

int CCoreRun::LoadChapterData(int32_t c) {
  const int result = ReadChapterData(c);
  // On failure the partial record is freed and the slot emptied, so a later call reads the chapter
  // afresh; a chapter out of range never had a slot.
  if (result != kChapterOk && c >= 0 && c < kChapterCount && chapterData[c] != nullptr) {
    chapterData[c]->Free();
    GameDelete(chapterData[c]);
    chapterData[c] = nullptr;
  }
  return result;
}

void CCoreRun::FreeChapterData(int32_t keep) {
  // Frees every held chapter except keep; a keep of -1, or any value outside the slots, frees them
  // all.
  for (int32_t c = 0; c < kChapterCount; ++c) {
    if (c == keep || chapterData[c] == nullptr) continue;
    chapterData[c]->Free();
    GameDelete(chapterData[c]);
    chapterData[c] = nullptr;
  }
}
