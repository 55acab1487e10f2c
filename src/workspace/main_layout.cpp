#include "workspace/main_layout.h"

namespace norvak {

namespace {

using K = ControlKind;

// The names are the keys MainWindow finds its controls by, so a name changed here must change
// there too. 超级列表框_模式 and 编辑框6 lie on the same spot, since just one of them is shown at a time;
// the list's height of 32 is a start value that FitNumberList replaces.
constexpr ControlSpec kLayout[] = {
    {"透明标签3", K::TransparentLabel, 264, -1, 467, 28,
     "客户端只有取码功能,其他功能请访问官方网页使用。点 我 访 问 官 方 网 页"},
    {"标签1", K::Label, 6, 42, 60, 18, "项目列表："},
    {"组合框1", K::ComboBox, 67, 40, 383, 20},
    {"标签2", K::Label, 456, 44, 56, 18, "搜索项目:"},
    {"编辑框1", K::Edit, 515, 41, 227, 21},
    {"按钮2", K::Button, 749, 41, 36, 24, "搜索"},
    {"标签8", K::Label, 6, 73, 60, 18, "指定号码："},
    {"编辑框4", K::Edit, 67, 71, 80, 21},
    {"标签5", K::Label, 152, 73, 72, 18, "服务运营商："},
    {"组合框2", K::ComboBox, 224, 71, 80, 20},
    {"标签6", K::Label, 307, 73, 60, 18, "指定卡商："},
    {"组合框3", K::ComboBox, 369, 71, 80, 20},
    {"标签7", K::Label, 463, 72, 54, 18, "归 属地："},
    {"组合框4", K::ComboBox, 517, 71, 120, 20},
    {"编辑框3", K::Edit, 641, 71, 100, 21},
    {"按钮3", K::Button, 749, 68, 36, 24, "搜索"},
    {"透明标签4", K::TransparentLabel, 8, 91, 560, 17, ""},
    {"透明标签5", K::TransparentLabel, 705, 91, 84, 17, "号码历史>>"},
    {"按钮4", K::Button, 6, 107, 155, 29, "取号"},
    {"透明标签2", K::TransparentLabel, 167, 116, 40, 24, "取号数"},
    {"编辑框2", K::Edit, 210, 112, 25, 20, "1"},
    {"选择框1", K::CheckBox, 241, 107, 14, 30},
    {"透明标签1", K::TransparentLabel, 258, 116, 48, 18, "自动复制"},
    {"按钮6", K::Button, 308, 107, 142, 29, "释放所有号码"},
    {"按钮7", K::Button, 463, 107, 155, 29, "查询帐号余额"},
    {"按钮1", K::Button, 634, 107, 155, 29, "退出自动登录"},
    {"超级列表框_模式", K::ListView, 7, 143, 782, 32},
    {"编辑框6", K::MultiLineEdit, 6, 143, 784, 295},
    {"编辑框_提示", K::ReadOnlyEdit, 6, 440, 784, 16},
};

constexpr AccessibleSpec kReaderNames[] = {
    ActingAs("透明标签3", AccessibleRole::Link, "访问官方网页"),
    NamedAs("按钮2", "搜索项目"),
    NamedAs("编辑框3", "归属地关键字"),
    NamedAs("按钮3", "搜索归属地"),
    ActingAs("透明标签5", AccessibleRole::Link, "号码历史"),
    NamedAs("选择框1", "自动复制"),
    NamedAs("超级列表框_模式", "号码列表"),
    NamedAs("编辑框6", "平台公告"),
    ActingAs("编辑框_提示", AccessibleRole::StatusLine),
};

}  // namespace

// The span points into a constant array that lives as long as the program.
std::span<const ControlSpec> MainLayout() { return kLayout; }

std::span<const AccessibleSpec> MainReaderNames() { return kReaderNames; }

}  // namespace norvak
