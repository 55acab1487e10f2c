#include "ui/accessible_names.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(SpokenNameTest, DropsWhatIsThereOnlyForTheEye) {
  struct Case {
    const char* caption;
    const char* spoken;
  } cases[] = {
      {"登    录", "登录"},
      {"帐 号：", "帐号"},
      {"搜索项目:", "搜索项目"},
      {"点  我  访  问  官  方  网  页", "点我访问官方网页"},
      {"归 属地：", "归属地"},
      {"Q  Q：", "Q Q"},
      {"  Save &As  ", "Save As"},
      {"R&&D", "R&D"},
      {"查询 Balance", "查询Balance"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenName(c.caption), c.spoken) << c.caption;
}

TEST(DescribeLayoutTest, PairsEachFieldWithTheLabelRightBeforeItInItsOwnPanel) {
  using K = ControlKind;
  constexpr ControlSpec layout[] = {
      {"panel", K::GroupBox, 0, 0, 100, 100},
      {"accountLabel", K::Label, 0, 0, 10, 10, "帐 号：", "panel"},
      {"account", K::Edit, 0, 0, 10, 10, "", "panel"},
      {"password", K::PasswordEdit, 0, 0, 10, 10, "", "panel"},  // the row before is no label
      {"search", K::Edit, 0, 0, 10, 10},                        // the label before is another panel's
      {"remember", K::CheckBox, 0, 0, 10, 10, "记住密码", "panel"},
      {"tab", K::Button, 0, 0, 10, 10, "登    录"},
      {"link", K::TransparentLabel, 0, 0, 10, 10, "点我"},
      {"rows", K::ListView, 0, 0, 10, 10},
  };
  constexpr AccessibleSpec corrections[] = {
      NamedAs("password", "密码"),
      ActingAs("tab", AccessibleRole::PageTab),
      ActingAs("link", AccessibleRole::Link, "官方网页"),
      NamedAs("rows", "号码列表"),
  };
  const auto described = DescribeLayout(layout, corrections);
  ASSERT_EQ(described.size(), std::size(layout));
  struct Expected {
    AccessibleRole role;
    const char* name;
  } expected[] = {
      {AccessibleRole::Grouping, ""},   {AccessibleRole::StaticText, ""},
      {AccessibleRole::Text, "帐号"},   {AccessibleRole::Text, "密码"},
      {AccessibleRole::Text, ""},       {AccessibleRole::CheckBox, ""},
      {AccessibleRole::PageTab, ""},    {AccessibleRole::Link, "官方网页"},
      {AccessibleRole::List, "号码列表"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(described[i].role, expected[i].role) << layout[i].name;
    EXPECT_EQ(described[i].name, expected[i].name) << layout[i].name;
  }
}

}  // namespace
}  // namespace norvak
