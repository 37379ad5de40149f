#version 440
// A picture over the item's whole area, cut to a rectangle with round corners:
// |crop| is the share of the texture shown in each direction, centred (a
// picture filled in with its aspect kept shows its middle), and the corners'
// |radius| is in the item's pixels, their edge smoothed over one pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 crop;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    // The distance from the rounded rectangle's edge, negative inside.
    vec2 fromCentre = abs((qt_TexCoord0 - 0.5) * itemSize);
    vec2 beyondCorner = fromCentre - (0.5 * itemSize - vec2(radius));
    float distance = length(max(beyondCorner, 0.0)) + min(max(beyondCorner.x, beyondCorner.y), 0.0) - radius;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    fragColor = texture(source, 0.5 + (qt_TexCoord0 - 0.5) * crop) * coverage * qt_Opacity;
}
