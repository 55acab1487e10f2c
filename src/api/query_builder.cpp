#include "api/query_builder.h"

#include "api/url_encode.h"

namespace norvak {

void QueryBuilder::AppendKey(const char* key) {
  if (!text_.empty()) text_ += '&';
  text_ += key;
  text_ += '=';
}

QueryBuilder& QueryBuilder::Account(const ApiAccount& account) {
  return Raw("Uid", account.uid).Raw("Pwd", account.pwd);
}

QueryBuilder& QueryBuilder::Raw(const char* key, const std::string& value) {
  AppendKey(key);
  text_ += RawQueryValue(value);
  return *this;
}

QueryBuilder& QueryBuilder::Encoded(const char* key, const std::string& value) {
  AppendKey(key);
  text_ += UrlEncode(value);
  return *this;
}

QueryBuilder& QueryBuilder::OptionalRaw(const char* key, const std::string& value) {
  return value.empty() ? *this : Raw(key, value);
}

QueryBuilder& QueryBuilder::OptionalEncoded(const char* key, const std::string& value) {
  return value.empty() ? *this : Encoded(key, value);
}

}  // namespace norvak
