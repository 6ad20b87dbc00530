// What the installer-side calls of host/host.h report beyond their
// declarations: the attribute bits of a file search, as the phone gives them.
#pragma once

#include "host/host.h"

namespace host {

// WIN32_FIND_DATAW::dwFileAttributes. A search reports folders and regular
// files only; links, devices and other kinds of entry are never reported.
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

}  // namespace host
