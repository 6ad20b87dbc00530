#include "tools/demo/kept_demo_data.h"

#include <lzma.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr char kCopyMagic[8] = {'K', 'V', 'D', 'E', 'M', 'O', '2', '\n'};

// The folder of the copies and this program's copy in it, named for the
// program file's size and last write; empty when the program cannot be found.
struct CopyPlace {
  fs::path folder;
  fs::path file;
};

std::optional<CopyPlace> PlaceOfCopy() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const uintmax_t size = fs::file_size(program, error);
  if (error) return std::nullopt;
  const fs::file_time_type written = fs::last_write_time(program, error);
  if (error) return std::nullopt;
  CopyPlace place;
  place.folder = program.parent_path() / (program.filename().string() + "_demo_data");
  place.file = place.folder /
               (std::to_string(size) + "_" + std::to_string(written.time_since_epoch().count()) + ".bin");
  return place;
}

// Little-endian counts: 4 bytes for the number of files, a name's length and
// the check word, 8 for a file's length.
void PutCount(std::vector<char>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool GetCount(const std::vector<char>& in, size_t end, size_t& at, int bytes, uint64_t& value) {
  if (end - at < static_cast<size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
  at += bytes;
  return true;
}

// The check word of the bytes between the magic and the check word itself.
uint32_t CheckWord(const std::vector<char>& copy, size_t end) {
  return lzma_crc32(reinterpret_cast<const uint8_t*>(copy.data()) + sizeof kCopyMagic,
                    end - sizeof kCopyMagic, 0);
}

// A copy: the magic, the number of files, each file's name and bytes with
// their lengths, and a check word over all but the magic, so that a copy
// damaged on the disk is built again rather than handed out.
std::optional<std::vector<tools::DemoFile>> ReadCopy(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  const std::vector<char> in{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (in.size() < sizeof kCopyMagic + 4 ||
      !std::equal(kCopyMagic, kCopyMagic + sizeof kCopyMagic, in.begin()))
    return std::nullopt;
  const size_t end = in.size() - 4;
  size_t at = end;
  uint64_t check = 0;
  if (!GetCount(in, in.size(), at, 4, check) || check != CheckWord(in, end)) return std::nullopt;
  at = sizeof kCopyMagic;
  uint64_t count = 0;
  if (!GetCount(in, end, at, 4, count)) return std::nullopt;
  std::vector<tools::DemoFile> files;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t nameLength = 0, length = 0;
    if (!GetCount(in, end, at, 4, nameLength) || end - at < nameLength) return std::nullopt;
    tools::DemoFile demo;
    demo.name.assign(in.begin() + at, in.begin() + at + nameLength);
    at += nameLength;
    if (!GetCount(in, end, at, 8, length) || end - at < length) return std::nullopt;
    demo.bytes.assign(in.begin() + at, in.begin() + at + length);
    at += length;
    files.push_back(std::move(demo));
  }
  if (at != end) return std::nullopt;
  return files;
}

// Written under a name of this process's own and then renamed, so that a
// reader sees a whole copy or none; the copies of earlier builds go.
void WriteCopy(const CopyPlace& place, const std::vector<tools::DemoFile>& files) {
  std::error_code error;
  fs::create_directories(place.folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(place.folder, error)) {
    if (entry.path().extension() == ".bin" && entry.path() != place.file) fs::remove(entry.path(), error);
  }
  std::vector<char> copy(kCopyMagic, kCopyMagic + sizeof kCopyMagic);
  PutCount(copy, files.size(), 4);
  for (const tools::DemoFile& demo : files) {
    PutCount(copy, demo.name.size(), 4);
    copy.insert(copy.end(), demo.name.begin(), demo.name.end());
    PutCount(copy, demo.bytes.size(), 8);
    copy.insert(copy.end(), demo.bytes.begin(), demo.bytes.end());
  }
  PutCount(copy, CheckWord(copy, copy.size()), 4);
  const fs::path part = place.file.string() + "." + std::to_string(getpid());
  {
    std::ofstream out(part, std::ios::binary);
    out.write(copy.data(), static_cast<std::streamsize>(copy.size()));
    if (!out) {
      out.close();
      fs::remove(part, error);
      return;
    }
  }
  fs::rename(part, place.file, error);
  if (error) fs::remove(part, error);
}

}  // namespace

namespace tools {

std::vector<DemoFile> KeptDemoData() {
  const std::optional<CopyPlace> place = PlaceOfCopy();
  if (place) {
    if (std::optional<std::vector<DemoFile>> copy = ReadCopy(place->file)) return *std::move(copy);
  }
  std::vector<DemoFile> files = BuildDemoData();
  if (place) WriteCopy(*place, files);
  return files;
}

}  // namespace tools
