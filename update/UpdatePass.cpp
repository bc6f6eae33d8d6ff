#include "update/UpdatePass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace UpdateSys {
namespace {

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

}  // namespace

void LogPassFailure(std::string_view tag, const IAnyUpdatable* object) {
  std::string message;
  std::string origin;
  // C++ keeps no stack trace with an exception, and by the time it is caught
  // here the throwing frames are gone; the exception's type is the best
  // pointer to where it came from, so that is what follows " Stack: ".
  try {
    throw;
  } catch (const std::exception& e) {
    message = e.what();
    origin = "thrown " + Demangle(typeid(e).name());
  } catch (...) {
    message = "exception of an unknown type";
    origin = "thrown value of an unknown type";
  }
  std::string text;
  text.reserve(tag.size() + message.size() + origin.size() + 8);
  text.append(tag).append(message).append(" Stack: ").append(origin);
  engine::Log::Error(text, dynamic_cast<const engine::Object*>(object));
}

}  // namespace UpdateSys
