#version 440
// A picture on a cathode-ray tube: curved, with moving scanlines, a vignette
// and an optional switch-off animation that collapses it into a line.
layout(location = 0) in vec2 coord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float time;
    int startShutdownFx;
    float shutdownTime;
    float shutdownScaleSpeed;
    vec4 shutdownFadeColor;
    vec2 size;
    float scanlineThickness;
};

layout(binding = 1) uniform sampler2D source;

const float scanlineIntensity = 0.08;

// Bends both axes at once, each by the other's distance from the centre.
vec2 CRTCurveUV(vec2 uv)
{
    uv = uv * 2.0 - 1.0;
    vec2 offset = abs(uv.yx) / vec2(5.0, 5.0);
    uv = uv + uv * offset * offset;
    return uv * 0.5 + 0.5;
}

void DrawScanline(inout vec4 color, vec2 uv)
{
    float thickness = max(scanlineThickness, 0.1);
    float s = clamp(0.95 + scanlineIntensity * cos(3.14 * (uv.y + 0.008 * time) * size.y / thickness), 0.0, 1.0);
    color.rgb *= 1.2 * s;
}

void DrawVignette(inout vec4 color, vec2 uv)
{
    float vignette = uv.x * uv.y * (1.0 - uv.x) * (1.0 - uv.y);
    vignette = clamp(pow(256.0 * vignette, 0.3), 0.0, 1.0);
    color.rgb *= vignette;
}

// Rows outside the shrinking band take the fade colour and are never sampled
// (at the end of the collapse the vertical scale would divide by zero).
vec4 ShutdownFx(vec2 uv)
{
    float period = 1.0 / shutdownScaleSpeed + 2.0;
    float t = mod(3.0 * shutdownTime, period);
    t = clamp(t, 0.0, 1.0 / shutdownScaleSpeed + 1.0);
    float scaleTime = clamp(t * shutdownScaleSpeed, 0.0, 1.0);
    if (abs(uv.y - 0.5) < 0.5 - scaleTime / 2.0) {
        vec2 scaledUV = vec2((uv.x - 0.5) * (1.0 - scaleTime) + 0.5, (uv.y - 0.5) / (1.0 - scaleTime) + 0.5);
        vec4 color = texture(source, scaledUV);
        color.rgb += vec3(scaleTime);
        DrawScanline(color, scaledUV);
        return color;
    }
    return shutdownFadeColor;
}

void main()
{
    vec2 uv = CRTCurveUV(coord);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        fragColor = vec4(0.0, 0.0, 0.0, qt_Opacity);
        return;
    }
    vec4 color = texture(source, uv);
    DrawScanline(color, uv);
    if (startShutdownFx == 1)
        color = ShutdownFx(uv);
    DrawVignette(color, uv);
    fragColor = color * qt_Opacity;
}
