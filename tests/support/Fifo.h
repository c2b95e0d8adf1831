// Readers that must refuse a named pipe at once, tested without hanging the test run.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// A named pipe at path that nothing writes to.
bool MakeFifo(const std::string& path);

// Runs call and tells whether it came back by itself. A call that keeps the FIFO at fifo
// open for reading for seconds is waiting for a writer: one is opened on the pipe and
// closed again, so the call ends and the test fails instead of hanging.
bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& call);

} // namespace testsupport
