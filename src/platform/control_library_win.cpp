#include "platform/control_library.h"

namespace platform {

using Microsoft::WRL::ComPtr;

namespace {

template <class Function>
Function exported(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::unique_ptr<ControlLibrary> ControlLibrary::Load(const std::wstring& path, const CLSID& classId) {
  // No "cannot load" box from the system for a damaged file; the library's own dependencies are
  // looked for beside it.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  Module module(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  SetErrorMode(previousMode);
  if (!module) return nullptr;
  const auto getClassObject = exported<GetClassObject>(module.get(), "DllGetClassObject");
  if (!getClassObject) return nullptr;
  std::unique_ptr<ControlLibrary> library(new ControlLibrary(std::move(module), getClassObject, classId));
  try {
    ComPtr<IUnknown> probe;
    checkOle(library->factory()->CreateInstance(nullptr, IID_PPV_ARGS(&probe)), "the library does not create the class");
  } catch (const EOleError&) {
    return nullptr;
  }
  return library;
}

ControlLibrary::~ControlLibrary() {
  const auto canUnloadNow = exported<HRESULT(STDAPICALLTYPE*)()>(module_.get(), "DllCanUnloadNow");
  // A library that still has live objects stays loaded: freeing it would pull their code away.
  if (canUnloadNow && canUnloadNow() != S_OK) module_.release();
}

ComPtr<IClassFactory> ControlLibrary::factory() const {
  ComPtr<IClassFactory> factory;
  checkOle(getClassObject_(classId_, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf())),
           "DllGetClassObject");
  if (!factory) throw EOleError("DllGetClassObject", E_POINTER);
  return factory;
}

}  // namespace platform
