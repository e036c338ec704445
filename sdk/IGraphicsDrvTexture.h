// A driver texture made from a host image.
#pragma once

#include "IGraphicsDrvResource.h"

namespace CorvaneC_SDK_105 {

class IGraphicsDrvTexture : public IGraphicsDrvResource {
public:
    virtual uint32_t GetWidth() = 0;                         // 4
    virtual uint32_t GetHeight() = 0;                        // 5
    virtual bool GetFlag() = 0;                              // 6

protected:
    ~IGraphicsDrvTexture() = default;
};

} // namespace CorvaneC_SDK_105
