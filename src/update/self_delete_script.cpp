#include "update/self_delete_script.h"

namespace norvak {

namespace {

std::string QuotedForBatch(std::string_view path) {
  std::string quoted = "\"";
  for (char c : path) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

}  // namespace

std::string SelfDeleteScriptText(std::string_view programPath, std::string_view scriptPath) {
  const std::string program = QuotedForBatch(programPath);
  return ":Repeat\r\n"
         "del " + program + "\r\n"
         "if exist " + program + " goto Repeat\r\n"
         "del " + QuotedForBatch(scriptPath) + "\r\n";
}

}  // namespace norvak
