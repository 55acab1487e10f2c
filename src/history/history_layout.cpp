#include "history/history_layout.h"

namespace norvak {

namespace {

using K = ControlKind;

// Below the skin's caption strip, as in the main window.
constexpr ControlSpec kLayout[] = {
    {"标签_搜索", K::Label, 6, 44, 36, 18, "搜索:"},
    {"编辑框_搜索", K::Edit, 42, 41, 170, 21},
    {"标签_从", K::Label, 220, 44, 16, 18, "从"},
    {"编辑框_从", K::Edit, 238, 41, 84, 21},
    {"标签_到", K::Label, 328, 44, 16, 18, "到"},
    {"编辑框_到", K::Edit, 346, 41, 84, 21},
    {"按钮_搜索", K::Button, 438, 39, 52, 25, "搜索"},
    {"按钮_导出", K::Button, 496, 39, 76, 25, "导出CSV"},
    {"按钮_清除", K::Button, 578, 39, 76, 25, "清除历史"},
    {"组合框_保留", K::ComboBox, 662, 41, 123, 20},
    {"标签_查看", K::Label, 6, 75, 36, 18, "查看:"},
    {"组合框_查看", K::ComboBox, 42, 72, 170, 20},
    {"标签_说明", K::Label, 220, 75, 565, 18, "日期格式 YYYY-MM-DD，留空不限；“到”含当天"},
    {"超级列表框_历史", K::VirtualListView, 6, 100, 784, 332},
    // Tall enough for a whole line of the 12-pixel font inside its edge.
    {"编辑框_提示", K::ReadOnlyEdit, 6, 436, 784, 20},
};

constexpr AccessibleSpec kReaderNames[] = {
    NamedAs("编辑框_从", "开始日期"),
    NamedAs("编辑框_到", "结束日期"),
    NamedAs("组合框_保留", "历史保留时间"),
    NamedAs("超级列表框_历史", "号码历史"),
    ActingAs("编辑框_提示", AccessibleRole::StatusLine),
};

}  // namespace

std::span<const ControlSpec> HistoryLayout() { return kLayout; }

std::span<const AccessibleSpec> HistoryReaderNames() { return kReaderNames; }

}  // namespace norvak
