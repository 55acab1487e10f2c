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

std::string SelfDeleteScriptText(std::string_view programPath, std::string_view scriptPath,
                                 std::string_view pingPath, int tries) {
  const std::string program = QuotedForBatch(programPath);
  // ping is the one pause that works in a hidden window without console
  // input; two echoes are one second apart.
  return "@echo off\r\n"
         "set /a tries=0\r\n"
         ":Repeat\r\n"
         "del " + program + "\r\n"
         "if not exist " + program + " goto Done\r\n"
         "set /a tries+=1\r\n"
         "if %tries% geq " + std::to_string(tries) + " goto Done\r\n"
         + QuotedForBatch(pingPath) + " -n 2 127.0.0.1 >nul\r\n"
         "goto Repeat\r\n"
         ":Done\r\n"
         "del " + QuotedForBatch(scriptPath) + "\r\n";
}

}  // namespace norvak
