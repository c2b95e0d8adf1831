// An entry point of the imaging kit from the program folder (a benchmark's own folder has no
// kit); null when it is not there. Needs ZEMBRA_BIN_DIR, the program folder.
#pragma once

#include "win/Library.h"

#include <string>

namespace bench {

template <class Proc>
Proc KitEntry(const char* library, const char* name)
{
    return reinterpret_cast<Proc>(win::GetProcAddress(win::LoadLibrary(std::string(ZEMBRA_BIN_DIR) + "/" + library), name));
}

} // namespace bench
