// Any text as a form resource: a syntax error is the only failure allowed. What parses is
// written back, and the written text must parse to a tree that writes the same text again.
#include "vcl/FormReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vcl::DfmObject form;
    try {
        form = vcl::ParseDfm(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const vcl::EFormResourceError&) {
        return 0;
    }
    const std::string written = vcl::WriteDfm(form);
    if (vcl::WriteDfm(vcl::ParseDfm(written, "written")) != written) __builtin_trap();
    return 0;
}
