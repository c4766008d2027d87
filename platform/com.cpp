#include "platform/com.h"

#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <oleauto.h>

#include <string>
#include <utility>

#include "platform/code_page.h"

namespace platform {

namespace {

// A VARIANT that is cleared when it goes out of scope.
struct ScopedVariant {
  VARIANT value;
  ScopedVariant() { VariantInit(&value); }
  ~ScopedVariant() { VariantClear(&value); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
};

// Calls member `name` of `object` as a method or a property read (late binding).
bool invoke(IDispatch* object, const Text& name, VARIANTARG* args, UINT count, VARIANT* result) {
  if (object == nullptr) return false;
  std::wstring wide_name = widen(name, kGbkCodePage);
  LPOLESTR names[] = {wide_name.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
  DISPPARAMS params{args, nullptr, count, 0};
  const HRESULT hr =
      object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                     &params, result, nullptr, nullptr);
  return SUCCEEDED(hr);
}

}  // namespace

bool com_create(ComObject& object, const Text& class_name) {
  com_release(object);
  std::wstring prog_id = widen(class_name, kGbkCodePage);
  CLSID clsid;
  if (prog_id.empty() || FAILED(CLSIDFromProgID(prog_id.c_str(), &clsid))) return false;
  ComObject created;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IDispatch, created.put_void())) ||
      !created) {
    return false;
  }
  object = std::move(created);
  return true;
}

ComObject com_call_object(const ComObject& object, const Text& method, const Text& argument) {
  std::wstring wide_argument = widen(argument, kGbkCodePage);
  ScopedVariant arg;
  arg.value.vt = VT_BSTR;
  arg.value.bstrVal =
      SysAllocStringLen(wide_argument.data(), static_cast<UINT>(wide_argument.size()));
  if (arg.value.bstrVal == nullptr) return {};

  ScopedVariant result;
  if (!invoke(object.get(), method, &arg.value, 1, &result.value)) return {};
  ComObject returned;
  if ((result.value.vt == VT_DISPATCH || result.value.vt == VT_UNKNOWN) &&
      result.value.punkVal != nullptr) {
    result.value.punkVal->QueryInterface(IID_IDispatch, returned.put_void());
  }
  return returned;
}

double com_call_number(const ComObject& object, const Text& property) {
  ScopedVariant result;
  if (!invoke(object.get(), property, nullptr, 0, &result.value)) return 0;
  if (FAILED(VariantChangeType(&result.value, &result.value, 0, VT_R8))) return 0;
  return result.value.dblVal;
}

void com_release(ComObject& object) { object.reset(); }

}  // namespace platform
