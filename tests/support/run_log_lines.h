// The lines of a run log that begin with one verb, each without its time.
#pragma once

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> RunLogLines(const std::string& path, const std::string& verb) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  const std::string prefix = verb + " ";
  for (std::string line; std::getline(in, line);) {
    line = line.substr(line.find(' ') + 1);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}
