/*
 * Late-bound property and method calls on a hosted control's IDispatch. Each public function
 * builds a DISPPARAMS and passes it through the one invoke helper, which throws EOleError on a
 * failed result. Results come back in a self-clearing Variant and are converted with
 * VariantChangeType, so a control that answers in another type still yields a bool or a string
 * when that conversion succeeds.
 */
#include "platform/ole_dispatch.h"

namespace platform {

namespace {

void invoke(IDispatch& object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, const char* what) {
  EXCEPINFO exception{};
  UINT badArgument = 0;
  const HRESULT hr = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, &badArgument);
  // The strings the control may have put in EXCEPINFO are freed whether or not the call failed,
  // before checkOle can throw.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  checkOle(hr, what);
}

void putProperty(IDispatch& object, DISPID id, VARIANT& value, const char* what) {
  // The single argument is named DISPID_PROPERTYPUT, as IDispatch expects for a property put.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  invoke(object, id, DISPATCH_PROPERTYPUT, params, nullptr, what);
}

void getProperty(IDispatch& object, DISPID id, Variant& result, const char* what) {
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  invoke(object, id, DISPATCH_PROPERTYGET, params, result.get(), what);
}

}  // namespace

bool asBool(const VARIANT& value) {
  Variant converted;
  checkOle(VariantChangeType(converted.get(), const_cast<VARIANT*>(&value), 0, VT_BOOL), "not a boolean");
  return converted.value().boolVal != VARIANT_FALSE;
}

void putBoolProperty(IDispatch& object, DISPID id, bool value) {
  // A plain VARIANT is enough here because a VT_BOOL owns nothing that needs clearing.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  putProperty(object, id, v, "boolean property");
}

bool getBoolProperty(IDispatch& object, DISPID id) {
  Variant result;
  getProperty(object, id, result, "boolean property");
  return asBool(result.value());
}

void putStringProperty(IDispatch& object, DISPID id, const std::wstring& value) {
  Variant v;
  v.get()->vt = VT_BSTR;
  // Passing the length keeps embedded nulls. The Variant frees this BSTR afterwards, even when
  // putProperty throws.
  v.get()->bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  if (!v.get()->bstrVal) throw EOleError("out of memory", E_OUTOFMEMORY);
  putProperty(object, id, *v.get(), "string property");
}

std::wstring getStringProperty(IDispatch& object, DISPID id) {
  Variant result;
  getProperty(object, id, result, "string property");
  Variant text;
  checkOle(VariantChangeType(text.get(), result.get(), 0, VT_BSTR), "not a string");
  const BSTR b = text.value().bstrVal;
  // A null BSTR counts as the empty string.
  return b ? std::wstring(b, SysStringLen(b)) : std::wstring();
}

DISPID dispatchIdOf(IDispatch& object, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  checkOle(object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), "unknown method");
  return id;
}

void callMethod(IDispatch& object, DISPID id, VARIANT* result) {
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  invoke(object, id, DISPATCH_METHOD, params, result, "method");
}

}  // namespace platform
