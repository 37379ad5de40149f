// The three bytes of pixel |index| of a packed 3-channel picture, as floats.
float3 getRGBFloat(__global const uchar* pixels, int index)
{
    return convert_float3(vload3(index, pixels));
}
