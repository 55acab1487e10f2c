#include "account/login_layout.h"

namespace norvak {

namespace {

using K = ControlKind;
// Must match the name of the group box entry in the table, because the children give it as their
// parent.
constexpr std::string_view kLogin = "分组框_登录";
constexpr std::string_view kRegister = "分组框_注册";

// A child's position counts from its group box: the account edit at 73, 45 in the box at 247, 141
// lies at 320, 186 in the window. The two switch buttons span 124 to 148 vertically and so overlap
// the panels, which begin at 141; the window raises them after creation for that reason. The two
// alipay entries start hidden to match the preselected ordinary user.
constexpr ControlSpec kLayout[] = {
    {"分组框_登录", K::GroupBox, 247, 141, 310, 209},
    {"标签9", K::Label, 24, 17, 272, 24, "", kLogin},
    {"标签_帐号", K::Label, 24, 46, 48, 32, "帐 号：", kLogin},
    {"编辑框_帐号", K::Edit, 73, 45, 200, 25, "", kLogin},
    {"标签_密码", K::Label, 24, 80, 48, 32, "密 码：", kLogin},
    {"编辑框_密码", K::PasswordEdit, 73, 79, 200, 25, "", kLogin},
    {"选择框1", K::CheckBox, 98, 111, 94, 31, "记住密码", kLogin, true, true},
    {"选择框2", K::CheckBox, 203, 111, 93, 31, "自动登录", kLogin, true, true},
    {"按钮1", K::Button, 198, 148, 72, 40, "登 录", kLogin},

    {"分组框_注册", K::GroupBox, 247, 141, 310, 337, "", {}, false},
    {"标签11", K::Label, 24, 14, 272, 24, "", kRegister},
    {"单选框1", K::RadioButton, 75, 45, 88, 16, "普通用户", kRegister, true, true},
    {"单选框2", K::RadioButton, 200, 45, 88, 16, "开发者", kRegister},
    {"标签_注册帐号", K::Label, 24, 71, 48, 32, "帐 号：", kRegister},
    {"编辑框3", K::Edit, 73, 70, 200, 25, "", kRegister},
    {"标签_注册密码", K::Label, 24, 105, 48, 32, "密 码：", kRegister},
    {"编辑框_密码2", K::PasswordEdit, 73, 104, 200, 25, "", kRegister},
    {"标签_确认密码", K::Label, 24, 137, 48, 32, "确密码：", kRegister},
    {"编辑框_密码3", K::PasswordEdit, 73, 136, 200, 25, "", kRegister},
    {"标签_QQ", K::Label, 24, 167, 48, 32, "Q  Q：", kRegister},
    {"编辑框6", K::Edit, 73, 166, 200, 25, "", kRegister},
    {"标签_邮箱", K::Label, 24, 198, 48, 32, "邮 箱：", kRegister},
    {"编辑框7", K::Edit, 73, 197, 200, 25, "", kRegister},
    {"标签_手机号", K::Label, 20, 230, 48, 32, "手机号：", kRegister},
    {"编辑框8", K::Edit, 73, 229, 200, 25, "", kRegister},
    {"标签10", K::Label, 20, 260, 48, 32, "支付宝：", kRegister, false},
    {"编辑框1", K::Edit, 73, 259, 200, 25, "", kRegister, false},
    {"按钮4", K::Button, 198, 289, 72, 40, "注 册", kRegister},

    // Created after the panels so that, until the start sequence reorders
    // them, they lie where the design put them.
    {"透明标签3", K::TransparentLabel, 245, 93, 320, 28, "点  我  访  问  官  方  网  页"},
    {"按钮2", K::Button, 247, 124, 155, 24, "登    录"},
    {"按钮3", K::Button, 401, 124, 155, 24, "注    册"},
};

constexpr AccessibleSpec kReaderNames[] = {
    NamedAs("分组框_登录", "登录"),
    NamedAs("分组框_注册", "注册"),
    NamedAs("编辑框6", "QQ"),
    ActingAs("透明标签3", AccessibleRole::Link, "访问官方网页"),
    TabShowing("按钮2", "分组框_登录"),
    TabShowing("按钮3", "分组框_注册"),
};

}  // namespace

// The array is static, so the span stays valid for the whole run.
std::span<const ControlSpec> LoginLayout() { return kLayout; }

std::span<const AccessibleSpec> LoginReaderNames() { return kReaderNames; }

}  // namespace norvak
