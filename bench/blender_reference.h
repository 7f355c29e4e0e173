#pragma once
// The reference blend through the AlphaBlend entry that the launcher's and the dialer's rows
// draw with, bound by their AlphaBlender.
#include "alpha_blender.h"
#include "bench_support.h"

inline ReferenceBlend::Blend BlendThrough(AlphaBlender& blender) {
    return [&blender](HDC target, HDC source, int width, int height) {
        return blender.AlphaBlend(target, 0, 0, width, height, source, 0, 0, width, height,
                                  kPerPixelBlend);
    };
}
