// COM automation objects, reached by late binding (IDispatch), as the run time offers them.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <oaidl.h>

#include "platform/bytes.h"
#include "platform/handles.h"

namespace platform {

// Holds one IDispatch reference (or nothing) and releases it.
using ComObject = unique_com<IDispatch>;

// True when an instance of the class registered under `class_name` (a ProgID) was
// created; `object` then holds it. Whatever `object` held before is released first, so it
// is empty after a failure. The calling thread must have COM initialised.
bool com_create(ComObject& object, const Text& class_name);

// Calls `method` with one text argument; the object it returns, or an empty object on
// any failure (an empty `object` included).
ComObject com_call_object(const ComObject& object, const Text& method, const Text& argument);

// Reads `property` as a floating-point number; 0 on any failure, an empty object included.
double com_call_number(const ComObject& object, const Text& property);

// Releases what `object` holds and empties it.
void com_release(ComObject& object);

}  // namespace platform
