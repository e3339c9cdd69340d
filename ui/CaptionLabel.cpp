// CaptionLabel: the lazy singleton and its setter.
#include "ui/CaptionLabel.h"

#include "base/Constants.h"

#include <new>
#include <utility>

namespace {

CaptionLabel* theLabel = nullptr;  // made on first use, never freed

} // namespace

CaptionLabel::CaptionLabel()
    : font(new (std::nothrow) BitmapFont(constants::FontFace, constants::FontHeight))
{
}

CaptionLabel* CaptionLabel::instance()
{
    if (theLabel == nullptr) {
        theLabel = new (std::nothrow) CaptionLabel();
    }
    return theLabel;
}

void CaptionLabel::set(std::string caption, int first, int second, int third)
{
    text = std::move(caption);
    value1 = first;
    value2 = second;
    value3 = third;
}
