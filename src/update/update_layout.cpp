#include "update/update_layout.h"

namespace norvak {

namespace {

constexpr ControlSpec kUpdateLayout[] = {
    {"标签1", ControlKind::Label, 153, 8, 323, 88, "软 件 更 新"},
    {"进度条1", ControlKind::ProgressBar, 8, 102, 601, 24},
    {"标签_进度", ControlKind::Label, 617, 103, 32, 24},
};

constexpr AccessibleSpec kReaderNames[] = {
    NamedAs("进度条1", "下载进度"),
};

}  // namespace

std::span<const ControlSpec> UpdateLayout() { return kUpdateLayout; }

std::span<const AccessibleSpec> UpdateReaderNames() { return kReaderNames; }

}  // namespace norvak
