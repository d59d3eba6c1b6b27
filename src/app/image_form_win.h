#pragma once

#include "core/bitmap32.h"
#include "platform/form.h"

// A borderless form that shows one picture: the show's window on the second monitor.
class ImageForm : public platform::Form {
 public:
  ~ImageForm() override { destroy(); }

  // Keeps the picture without repainting (the transition shows it), or shows it at once.
  void StoreImage(const Bitmap32& image) { image_ = image; }
  void ShowImage(const Bitmap32& image);
  // Shows `part` of a picture of the size it holds (the rest is unchanged).
  void ShowPart(const Bitmap32& image, const Rect& part);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Bitmap32 image_;
};
