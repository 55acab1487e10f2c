/*
 * Checks the text of the batch file that deletes a program and then itself, down to the quotes and
 * the CRLF line ends.
 */
#include "update/self_delete_script.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(SelfDeleteScriptTest, RetriesOnceASecondABoundedNumberOfTimesThenDeletesItself) {
  // Windows refuses to delete a running program, hence the loop. Two pings lie about a second
  // apart, so 60 tries last about a minute. The script deletes itself last because cmd reads a
  // batch file as it runs it.
  EXPECT_EQ(SelfDeleteScriptText("C:\\Program Files\\App\\Norvak平台_客户端.exe",
                                 "C:\\Users\\u\\AppData\\Local\\Temp\\nvk-1.bat", "C:\\Windows\\system32\\ping.exe"),
            "@echo off\r\n"
            "set /a tries=0\r\n"
            ":Repeat\r\n"
            "del \"C:\\Program Files\\App\\Norvak平台_客户端.exe\"\r\n"
            "if not exist \"C:\\Program Files\\App\\Norvak平台_客户端.exe\" goto Done\r\n"
            "set /a tries+=1\r\n"
            "if %tries% geq 60 goto Done\r\n"
            "\"C:\\Windows\\system32\\ping.exe\" -n 2 127.0.0.1 >nul\r\n"
            "goto Repeat\r\n"
            ":Done\r\n"
            "del \"C:\\Users\\u\\AppData\\Local\\Temp\\nvk-1.bat\"\r\n");
}

TEST(SelfDeleteScriptTest, PercentSignsInPathsSurviveCmdExpansion) {
  // In a batch file %% stands for one percent sign, while the ampersand only needs the quotes. The
  // last argument replaces the limit of 60 tries.
  const std::string text = SelfDeleteScriptText("C:\\100%\\a&b.exe", "C:\\T\\%TEMP%.bat", "C:\\W\\ping.exe", 3);
  EXPECT_NE(text.find("del \"C:\\100%%\\a&b.exe\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("if not exist \"C:\\100%%\\a&b.exe\" goto Done\r\n"), std::string::npos);
  EXPECT_NE(text.find("if %tries% geq 3 goto Done\r\n"), std::string::npos);
  EXPECT_NE(text.find("del \"C:\\T\\%%TEMP%%.bat\"\r\n"), std::string::npos);
}

}  // namespace
}  // namespace norvak
