#include "shortcut/restricted_token.h"

#include <vector>

namespace shortcut {

namespace {

// Every privilege the token holds but the change-notify one, which walking folders needs.
// Named one by one as well as through DISABLE_MAX_PRIVILEGE: not every implementation of
// Windows honours the flag.
std::vector<LUID_AND_ATTRIBUTES> privileges_to_delete(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size))
    return {};
  LUID change_notify{};
  LookupPrivilegeValueW(nullptr, L"SeChangeNotifyPrivilege", &change_notify);
  const auto* held = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  std::vector<LUID_AND_ATTRIBUTES> out;
  for (DWORD i = 0; i < held->PrivilegeCount; ++i) {
    const LUID luid = held->Privileges[i].Luid;
    if (luid.LowPart == change_notify.LowPart && luid.HighPart == change_notify.HighPart) continue;
    out.push_back({luid, 0});
  }
  return out;
}

}  // namespace

platform::unique_handle make_restricted_token() {
  platform::unique_handle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY,
                        own.put())) {
    return {};
  }
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&nt_authority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
    return {};
  }
  SID_AND_ATTRIBUTES deny_only{administrators, 0};
  std::vector<LUID_AND_ATTRIBUTES> privileges = privileges_to_delete(own.get());
  platform::unique_handle restricted;
  // Deny-only rather than removed: an object that denies the Administrators group stays
  // denied, and one that grants only that group is no longer open to us.
  const BOOL made = CreateRestrictedToken(
      own.get(), DISABLE_MAX_PRIVILEGE, 1, &deny_only, static_cast<DWORD>(privileges.size()),
      privileges.empty() ? nullptr : privileges.data(), 0, nullptr, restricted.put());
  FreeSid(administrators);
  if (!made) return {};

  platform::unique_handle impersonation;
  if (!DuplicateTokenEx(restricted.get(), TOKEN_IMPERSONATE | TOKEN_QUERY, nullptr,
                        SecurityImpersonation, TokenImpersonation, impersonation.put())) {
    return {};
  }
  return impersonation;
}

Impersonation::Impersonation(HANDLE token) {
  active_ = token != nullptr && SetThreadToken(nullptr, token);
}

Impersonation::~Impersonation() {
  if (active_) RevertToSelf();
}

}  // namespace shortcut
