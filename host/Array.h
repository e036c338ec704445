// An in-memory host array of one element type, over a std::vector. It can be
// told to refuse resizing, as a host short of memory would.
#pragma once

#include <cstring>
#include <vector>

#include "sdk/HostArray.h"

namespace host {

template <typename Element>
class Array final : public CorvaneC_SDK_105::HostArray {
public:
    uint32_t GetCount() override { return static_cast<uint32_t>(elements.size()); }

    uint8_t Resize(uint32_t count) override {
        if (refuseResize) return 0;
        elements.resize(count);
        return 1;
    }

    void Clear() override { elements.clear(); }

    void Append(const void* element) override {
        Element value;
        std::memcpy(&value, element, sizeof(Element));
        elements.push_back(value);
    }

    void* GetData() override { return elements.data(); }

    std::vector<Element> elements;
    bool refuseResize = false;
};

} // namespace host
