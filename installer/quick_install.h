// The click on "快速安装".
#pragma once

namespace installer {

// Without " 同意" ticked: the prompt "请勾选阅读并同意许可用户服务协议", and nothing else.
// Otherwise swaps the options page for the progress page, marks the install started and
// starts the install worker; a picked folder that no longer leads to the folder picked,
// or a worker that cannot be started, ends in the failure message and exit code 1.
void on_quick_install_click();

}  // namespace installer
