#include "update/self_delete_script.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(SelfDeleteScriptTest, FourLinesThatRepeatUntilTheProgramIsGone) {
  EXPECT_EQ(SelfDeleteScriptText("C:\\Program Files\\App\\Norvak平台_客户端.exe",
                                 "C:\\Users\\u\\AppData\\Local\\Temp\\nvk-1.bat"),
            ":Repeat\r\n"
            "del \"C:\\Program Files\\App\\Norvak平台_客户端.exe\"\r\n"
            "if exist \"C:\\Program Files\\App\\Norvak平台_客户端.exe\" goto Repeat\r\n"
            "del \"C:\\Users\\u\\AppData\\Local\\Temp\\nvk-1.bat\"\r\n");
}

TEST(SelfDeleteScriptTest, PercentSignsInPathsSurviveCmdExpansion) {
  EXPECT_EQ(SelfDeleteScriptText("C:\\100%\\a&b.exe", "C:\\T\\%TEMP%.bat"),
            ":Repeat\r\n"
            "del \"C:\\100%%\\a&b.exe\"\r\n"
            "if exist \"C:\\100%%\\a&b.exe\" goto Repeat\r\n"
            "del \"C:\\T\\%%TEMP%%.bat\"\r\n");
}

}  // namespace
}  // namespace norvak
