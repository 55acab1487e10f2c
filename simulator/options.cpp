/*
 * Turns the argument list into Options, starting from the struct's defaults and stopping at the
 * first error. Apart from one flag, arguments are read in pairs of name and value, and a repeated
 * option keeps its last value.
 */
#include "simulator/options.h"

#include <charconv>

namespace norvak::sim {
namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number* value) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  // The whole text must be consumed: "80x" yields 80 but leaves ptr at the "x", so it fails, as do
  // empty and out-of-range texts.
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
  return "usage: platform-sim [--port N] [--seed S] [--code-delay-ms MS] [--version V]\n"
         "                    [--update-file PATH] [--data PATH] [--exit-with-parent]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--exit-with-parent") {
      options.exitWithParent = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      *error = name.rfind("--", 0) == 0 ? "missing value after " + name : "unknown argument " + name;
      return std::nullopt;
    }
    // Whatever follows is taken as the value, even another option's name; `name` still refers to
    // the element before it.
    const std::string& value = args[++i];
    bool ok = true;
    if (name == "--port") {
      // Read into a wider type so the range is checked before narrowing; 65536 cast straight to 16
      // bits would become 0.
      unsigned port = 0;
      ok = ParseNumber(value, &port) && port <= 65535;
      options.port = static_cast<std::uint16_t>(port);
    } else if (name == "--seed") {
      ok = ParseNumber(value, &options.seed);
    } else if (name == "--code-delay-ms") {
      ok = ParseNumber(value, &options.codeDelayMs) && options.codeDelayMs >= 0;
    } else if (name == "--version") {
      options.version = value;
    } else if (name == "--update-file") {
      options.updateFile = value;
    } else if (name == "--data") {
      options.dataPath = value;
    } else {
      *error = "unknown option " + name;
      return std::nullopt;
    }
    if (!ok) {
      *error = "bad value \"" + value + "\" for " + name;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace norvak::sim
