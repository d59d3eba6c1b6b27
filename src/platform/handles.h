#pragma once

#include <utility>

#include "platform/resource_counters.h"
#include "platform/win32.h"

// One owner type per Win32 resource. Copies are deleted, moves transfer ownership, and every
// live resource is counted by kind (see ResourceCounters).

namespace platform {

template <class Traits>
class UniqueResource {
 public:
  using Value = typename Traits::Value;

  UniqueResource() = default;
  explicit UniqueResource(Value value) : value_(value) {
    if (Traits::valid(value_)) ResourceCounters::created(Traits::kind);
  }
  ~UniqueResource() { reset(); }
  // A move hands the resource over: it stays counted once.
  UniqueResource(UniqueResource&& other) noexcept : value_(std::exchange(other.value_, Traits::invalid())) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      reset();
      value_ = std::exchange(other.value_, Traits::invalid());
    }
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;

  Value get() const { return value_; }
  explicit operator bool() const { return Traits::valid(value_); }

  // Gives up ownership without freeing.
  Value release() {
    Value value = value_;
    if (Traits::valid(value_)) ResourceCounters::released(Traits::kind);
    value_ = Traits::invalid();
    return value;
  }

  void reset() {
    if (Traits::valid(value_)) {
      Traits::free(value_);
      ResourceCounters::released(Traits::kind);
    }
    value_ = Traits::invalid();
  }

 private:
  Value value_ = Traits::invalid();
};

namespace traits {

template <class T, ResourceKind K>
struct NullInvalid {
  using Value = T;
  static constexpr ResourceKind kind = K;
  static Value invalid() { return nullptr; }
  static bool valid(Value v) { return v != nullptr; }
};

struct GdiObject : NullInvalid<HGDIOBJ, ResourceKind::GdiObject> {
  static void free(Value v) { DeleteObject(v); }
};
struct MemoryDC : NullInvalid<HDC, ResourceKind::DeviceContext> {
  static void free(Value v) { DeleteDC(v); }
};
struct RegKey : NullInvalid<HKEY, ResourceKind::RegistryKey> {
  static void free(Value v) { RegCloseKey(v); }
};
struct Module : NullInvalid<HMODULE, ResourceKind::Module> {
  static void free(Value v) { FreeLibrary(v); }
};
struct Hook : NullInvalid<HHOOK, ResourceKind::Hook> {
  static void free(Value v) { UnhookWindowsHookEx(v); }
};
// Kernel objects: both null and INVALID_HANDLE_VALUE mean "none", depending on the creating call.
struct KernelHandle {
  using Value = HANDLE;
  static constexpr ResourceKind kind = ResourceKind::KernelHandle;
  static Value invalid() { return nullptr; }
  static bool valid(Value v) { return v != nullptr && v != INVALID_HANDLE_VALUE; }
  static void free(Value v) { CloseHandle(v); }
};

}  // namespace traits

using GdiObject = UniqueResource<traits::GdiObject>;
using MemoryDC = UniqueResource<traits::MemoryDC>;
using RegKey = UniqueResource<traits::RegKey>;
using Module = UniqueResource<traits::Module>;
using Hook = UniqueResource<traits::Hook>;
using KernelHandle = UniqueResource<traits::KernelHandle>;

// A device context borrowed from a window (GetDC), given back with ReleaseDC.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {
    if (dc_) ResourceCounters::created(ResourceKind::DeviceContext);
  }
  ~WindowDC() {
    if (dc_) {
      ReleaseDC(window_, dc_);
      ResourceCounters::released(ResourceKind::DeviceContext);
    }
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a DC for a scope; the previous one is selected back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A window timer; killed with its window's handle and id.
class WindowTimer {
 public:
  WindowTimer() = default;
  WindowTimer(HWND window, UINT_PTR id, UINT milliseconds) : window_(window), id_(SetTimer(window, id, milliseconds, nullptr)) {
    if (id_) ResourceCounters::created(ResourceKind::Timer);
  }
  ~WindowTimer() { reset(); }
  WindowTimer(WindowTimer&& other) noexcept { *this = std::move(other); }
  WindowTimer& operator=(WindowTimer&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = std::exchange(other.window_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) {
      KillTimer(window_, id_);
      ResourceCounters::released(ResourceKind::Timer);
    }
    window_ = nullptr;
    id_ = 0;
  }

 private:
  HWND window_ = nullptr;
  UINT_PTR id_ = 0;
};

// A system-wide hot key held by a window. A registration the system refuses (another program
// holds the key) is simply not held.
class HotKey {
 public:
  HotKey() = default;
  HotKey(HWND window, int id, UINT modifiers, UINT key)
      : window_(window), id_(id), held_(RegisterHotKey(window, id, modifiers, key) != FALSE) {}
  ~HotKey() { reset(); }
  HotKey(HotKey&& other) noexcept { *this = std::move(other); }
  HotKey& operator=(HotKey&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = other.window_;
      id_ = other.id_;
      held_ = std::exchange(other.held_, false);
    }
    return *this;
  }
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;
  bool held() const { return held_; }
  void reset() {
    if (held_) UnregisterHotKey(window_, id_);
    held_ = false;
  }

 private:
  HWND window_ = nullptr;
  int id_ = 0;
  bool held_ = false;
};

}  // namespace platform
