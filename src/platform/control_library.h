#pragma once

#include <memory>
#include <string>

#include "platform/handles.h"
#include "platform/ole.h"

#include <wrl/client.h>

namespace platform {

// An in-process control library loaded by its full path for this process only, in place of a
// machine-wide registration: its class factory comes from the library's own DllGetClassObject.
class ControlLibrary {
 public:
  // Nothing when the file does not load as a library, exports no DllGetClassObject, or does not
  // create an object of `classId`.
  static std::unique_ptr<ControlLibrary> Load(const std::wstring& path, const CLSID& classId);
  // Frees the library once it says that none of its objects is left.
  ~ControlLibrary();
  ControlLibrary(const ControlLibrary&) = delete;
  ControlLibrary& operator=(const ControlLibrary&) = delete;

  // The class factory, fresh for each control. Throws EOleError when the library refuses.
  Microsoft::WRL::ComPtr<IClassFactory> factory() const;

 private:
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  ControlLibrary(Module module, GetClassObject getClassObject, const CLSID& classId)
      : module_(std::move(module)), getClassObject_(getClassObject), classId_(classId) {}

  Module module_;
  GetClassObject getClassObject_;
  CLSID classId_;
};

}  // namespace platform
