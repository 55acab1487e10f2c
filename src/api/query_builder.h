#pragma once
// Builds an endpoint's query in its fixed item order.
#include <string>

#include "api/api_context.h"

namespace norvak {

class QueryBuilder {
 public:
  // "Uid=" + account + "&Pwd=" + password, both sent as typed.
  QueryBuilder& Account(const ApiAccount& account);
  // A value sent as typed (see RawQueryValue), also when empty.
  QueryBuilder& Raw(const char* key, const std::string& value);
  // A value passed through UrlEncode, also when empty.
  QueryBuilder& Encoded(const char* key, const std::string& value);
  // The same, left out entirely when the value is empty.
  QueryBuilder& OptionalRaw(const char* key, const std::string& value);
  QueryBuilder& OptionalEncoded(const char* key, const std::string& value);

  const std::string& Text() const { return text_; }

 private:
  void AppendKey(const char* key);
  std::string text_;
};

}  // namespace norvak
