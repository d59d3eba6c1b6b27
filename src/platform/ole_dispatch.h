#pragma once

#include <string>

#include "platform/ole.h"

#include <oleauto.h>

namespace platform {

// A VARIANT that clears itself.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &value_; }
  const VARIANT& value() const { return value_; }

 private:
  VARIANT value_;
};

// Late-bound calls through IDispatch; each throws EOleError on failure.
void putBoolProperty(IDispatch& object, DISPID id, bool value);
bool getBoolProperty(IDispatch& object, DISPID id);
void putStringProperty(IDispatch& object, DISPID id, const std::wstring& value);
std::wstring getStringProperty(IDispatch& object, DISPID id);
DISPID dispatchIdOf(IDispatch& object, const wchar_t* name);
// Calls a method without arguments; its result, if any, lands in `result`.
void callMethod(IDispatch& object, DISPID id, VARIANT* result = nullptr);
// A result converted to a boolean (a 16-bit VARIANT_BOOL, or anything that converts to one).
bool asBool(const VARIANT& value);

}  // namespace platform
