#include "utils.cl"

// One pass of the mask-weighted tent blur along one axis. Each neighbour's
// weight falls linearly with its distance (0 at |radius|) and is scaled down
// by the person mask (255: no weight), so person pixels do not bleed into the
// blurred background.

// The weight a neighbour keeps after the mask: 1 for background, 0 for person.
float getPixelWeight(__global const uchar* mask, int index)
{
    return 1.0f - convert_float(mask[index]) / 255.0f;
}

// Adds neighbour |index| with weight |weight| to the sums.
void addPixelWeighted(__global const uchar* source, int index, float intensity, float weight, float3* colourSum,
    float* weightSum)
{
    *colourSum += getRGBFloat(source, index) * intensity * weight;
    *weightSum += weight;
}

__kernel void masked1DBlur(__global const uchar* source, __global const uchar* mask, __global uchar* destination,
    uchar direction, int radius, float intensity, int width, int height)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= width || y >= height)
        return;

    const bool horizontal = direction <= 0;
    const int c = horizontal ? x : y;
    const int length = horizontal ? width : height;
    const int own = y * width + x;

    float3 colourSum = (float3)(0.0f, 0.0f, 0.0f);
    float weightSum = 0.0f;
    const int first = max(0, c - radius);
    const int last = min(length - 1, c + radius);
    for (int i = first; i <= last; ++i) {
        const int index = horizontal ? y * width + i : i * width + x;
        const float distance = convert_float(radius - abs(i - c));
        const float weight = getPixelWeight(mask, index) * distance;
        if (weight <= 0.0f)
            continue;
        addPixelWeighted(source, index, intensity, weight, &colourSum, &weightSum);
    }

    float3 colour = weightSum > 0.0f ? colourSum / weightSum : getRGBFloat(source, own);
    colour = clamp(colour, 0.0f, 255.0f);
    vstore3(convert_uchar3_rtz(colour), own, destination);
}
