#version 440
layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 coord;

// The same block as the fragment stage's.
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

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    coord = qt_MultiTexCoord0;
    gl_Position = qt_Matrix * qt_Vertex;
}
