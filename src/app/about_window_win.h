#pragma once

#include <string>

#include "platform/dpi.h"
#include "platform/form.h"
#include "platform/handles.h"
#include "settings/interface_texts.h"

// What the about box shows: the package's title, about text and web address (ANSI text).
struct AboutContent {
  std::string title;
  std::string aboutText;
  std::string websiteUrl;
};

// The about box: the program's own icon, the title, the about text in a scrolling box, the web
// address as a link and "Close". Shown modally over the configuration panel.
class TAboutWindow : public platform::Form {
 public:
  TAboutWindow(HWND owner, const InterfaceTexts& texts);
  ~TAboutWindow() override;

  // FormShow's content, then the modal loop until the box is closed.
  void ShowModal(const AboutContent& content);

 protected:
  void onClose() override { closed_ = true; }
  void onDestroy() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FormCreate(const InterfaceTexts& texts);
  void FormShow(const AboutContent& content);
  void LinkClick();

  HWND owner_;
  platform::Scale scale_;
  platform::GdiObject font_;
  platform::GdiObject titleFont_;
  HICON icon_ = nullptr;
  HWND imgIcon = nullptr, Title = nullptr, Text = nullptr, Link = nullptr, Bevel1 = nullptr, btnClose = nullptr;
  std::wstring websiteUrl_;
  bool closed_ = false;
};
