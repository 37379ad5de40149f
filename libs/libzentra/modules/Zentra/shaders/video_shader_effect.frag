#version 440
// Post-processing of a video picture: zoom towards the centre, a soft
// five-tap blur, sharpening and a vibrance boost. Each step runs only while
// its control is positive; the neighbour taps are taken only for the steps
// that read them.
layout(location = 0) in vec2 coord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float sharpness;
    float vibrance;
    float bilinearFilterAlpha;
    float zoomFactor;
    float texelWidthOffset;
    float texelHeightOffset;
};

layout(binding = 1) uniform sampler2D source;

vec2 scaleCoord(vec2 uv)
{
    float safeZoomFactor = clamp(zoomFactor, 0.0, 0.99);
    return (uv - 0.5) * (1.0 - safeZoomFactor) + 0.5;
}

// A neighbour tap, kept on the picture per axis (an infinite offset lands on
// the border).
vec4 tap(vec2 uv)
{
    return texture(source, clamp(uv, 0.0, 1.0));
}

float gray(vec4 color)
{
    return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b;
}

vec3 rgb2hsv(vec3 c)
{
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv2rgb(vec3 c)
{
    vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
    return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}

vec4 adjustVibrance(vec4 color)
{
    vec3 hsv = rgb2hsv(color.rgb);
    float maxDelta = sqrt(hsv.y) - hsv.y;
    hsv.y = hsv.y + maxDelta * vibrance;
    return vec4(hsv2rgb(hsv), color.a);
}

void main()
{
    vec2 uv = scaleCoord(coord);
    vec4 color = texture(source, uv);
    if (bilinearFilterAlpha > 0.0 || sharpness > 0.0) {
        float w = texelWidthOffset;
        float h = texelHeightOffset;
        vec4 left = tap(vec2(uv.x - w, uv.y));
        vec4 right = tap(vec2(uv.x + w, uv.y));
        vec4 above = tap(vec2(uv.x, uv.y + h));
        vec4 below = tap(vec2(uv.x, uv.y - h));
        if (bilinearFilterAlpha > 0.0) {
            vec4 blendedColor = (color + left + right + above + below) / 5.0;
            color = color + (blendedColor - color) * bilinearFilterAlpha;
        }
        if (sharpness > 0.0) {
            vec4 leftAbove = tap(vec2(uv.x - w, uv.y + h));
            vec4 rightAbove = tap(vec2(uv.x + w, uv.y + h));
            vec4 leftBelow = tap(vec2(uv.x - w, uv.y - h));
            vec4 rightBelow = tap(vec2(uv.x + w, uv.y - h));
            float edge = 8.0 * gray(color) - gray(left) - gray(right) - gray(above) - gray(below)
                - gray(leftAbove) - gray(rightAbove) - gray(leftBelow) - gray(rightBelow);
            color.rgb = color.rgb + color.rgb * sharpness * edge;
        }
    }
    if (vibrance > 0.0)
        color = adjustVibrance(color);
    fragColor = color * qt_Opacity;
}
