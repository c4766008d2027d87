// Identifiers of the two windows and of their controls, as the layouts assign them.
#pragma once

#include "platform/ui/kit.h"

namespace ids {

// InstallerWindow
inline constexpr ui::WindowId kInstallerWindow = 1;
inline constexpr ui::ControlId kFrame = 101;          // 窗口EX1
inline constexpr ui::ControlId kLogo = 102;           // logo
inline constexpr ui::ControlId kOptionsPage = 103;    // 分组框EX2
inline constexpr ui::ControlId kQuickInstall = 104;   // 快速安装按钮
inline constexpr ui::ControlId kPathEdit = 105;       // 编辑框EX1
inline constexpr ui::ControlId kBrowse = 106;         // 浏览按钮
inline constexpr ui::ControlId kDesktopBox = 107;     // 选择框EX1
inline constexpr ui::ControlId kAgreeBox = 108;       // 选择框EX2
inline constexpr ui::ControlId kAgreementLink = 109;  // 标签EX4
inline constexpr ui::ControlId kProgressPage = 110;   // 分组框EX3
inline constexpr ui::ControlId kStatusLabel = 111;    // 透明标签1
inline constexpr ui::ControlId kBarFrame = 112;       // 分组框EX1
inline constexpr ui::ControlId kProgressBar = 113;    // 进度条1
inline constexpr ui::ControlId kFinishButton = 114;   // 完成安装按钮
inline constexpr ui::ControlId kZip = 115;            // ZIP压缩1

// NoticeWindow
inline constexpr ui::WindowId kNoticeWindow = 2;
inline constexpr ui::ControlId kNoticeFrame = 201;    // 窗口EX1
inline constexpr ui::ControlId kNoticeHeading = 202;  // 提示消息1
inline constexpr ui::ControlId kNoticeMessage = 203;  // 提示消息
inline constexpr ui::ControlId kNoticeOk = 204;       // 游戏库
inline constexpr ui::ControlId kNoticeClose = 205;    // 关闭程序按钮

}  // namespace ids
