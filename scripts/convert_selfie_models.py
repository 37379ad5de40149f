#!/usr/bin/python3
"""Converts the two TFLite person-segmentation models of the selfie package to
the ONNX models the background filter reads.

    convert_selfie_models.py GENERAL_TFLITE LANDSCAPE_TFLITE OUTPUT_DIR

writes OUTPUT_DIR/selfie_segmentation.onnx (from the general model) and
OUTPUT_DIR/mediapipe.onnx (from the landscape model).

The TFLite flatbuffer is read directly (no TFLite converter is packaged for
Debian): fp16 weights become float32 constants, the graph runs in NCHW inside
with one Transpose at the NHWC input and one at the NHWC output, the package's
custom transposed convolution becomes a standard ConvTranspose, and the input
channels of the first convolutions are reversed, because the models were
trained on RGB and the client feeds BGR.

Signatures written:
  selfie_segmentation.onnx  "input_1:0" [1,256,256,3] -> "activation_10" [1,256,256,1]
                            (person probability, the model's own sigmoid)
  mediapipe.onnx            "input_1:0" [1,144,256,3] -> "segment:0" [1,144,256,2]
                            (class scores: the pre-sigmoid score z as (-z/2, +z/2),
                            clipped to +-40, whose softmax of channel 1 is sigmoid(z))

The output is deterministic: the same input files give byte-identical models,
so their SHA-256 can be pinned.
"""

import os
import sys

import numpy as np
import onnx
from flatbuffers import encode, packer
from flatbuffers import number_types as N
from flatbuffers.table import Table
from onnx import TensorProto, helper, numpy_helper

# TFLite schema: builtin operator codes and tensor types used here.
ADD, AVERAGE_POOL_2D, CONV_2D, DEPTHWISE_CONV_2D, DEQUANTIZE = 0, 1, 3, 4, 6
LOGISTIC, MAX_POOL_2D, MUL, RELU, RELU6, RESIZE_BILINEAR = 14, 17, 18, 19, 21, 23
CUSTOM, MEAN, HARD_SWISH = 32, 40, 117
TFLITE_DTYPES = {0: np.float32, 1: np.float16, 2: np.int32, 3: np.uint8, 4: np.int64}
# Fused activations: NONE, RELU, RELU_N1_TO_1, RELU6.
FUSED_CLIP = {1: (0.0, None), 2: (-1.0, 1.0), 3: (0.0, 6.0)}
NHWC_TO_NCHW_AXIS = [0, 2, 3, 1]


class FbTable:
    """A flatbuffer table read by field index."""

    def __init__(self, buf, pos):
        self.t = Table(buf, pos)
        self.buf = buf

    def _offset(self, field):
        return self.t.Offset(4 + 2 * field)

    def scalar(self, field, flags, default=0):
        o = self._offset(field)
        return self.t.Get(flags, o + self.t.Pos) if o else default

    def table(self, field):
        o = self._offset(field)
        return FbTable(self.buf, self.t.Indirect(o + self.t.Pos)) if o else None

    def string(self, field):
        o = self._offset(field)
        return self.t.String(o + self.t.Pos).decode() if o else None

    def tables(self, field):
        o = self._offset(field)
        if not o:
            return []
        start = self.t.Vector(o)
        return [FbTable(self.buf, self.t.Indirect(start + 4 * k)) for k in range(self.t.VectorLen(o))]

    def array(self, field, dtype):
        o = self._offset(field)
        if not o:
            return np.zeros(0, dtype)
        return np.frombuffer(self.buf, dtype=dtype, count=self.t.VectorLen(o), offset=self.t.Vector(o))


class TfliteModel:
    def __init__(self, path):
        with open(path, "rb") as f:
            buf = bytearray(f.read())
        root = FbTable(buf, encode.Get(packer.uoffset, buf, 0))
        self.opcodes = [(max(c.scalar(0, N.Int8Flags), c.scalar(3, N.Int32Flags)), c.string(1))
                        for c in root.tables(1)]
        subgraphs = root.tables(2)
        if len(subgraphs) != 1:
            raise SystemExit(f"{path}: expected one subgraph, found {len(subgraphs)}")
        graph = subgraphs[0]
        buffers = root.tables(4)
        self.shapes, self.constants = [], {}
        for index, tensor in enumerate(graph.tables(0)):
            shape = [int(d) for d in tensor.array(0, "<i4")]
            self.shapes.append(shape)
            data = buffers[tensor.scalar(2, N.Uint32Flags)].array(0, np.uint8)
            if len(data):
                dtype = TFLITE_DTYPES[tensor.scalar(1, N.Int8Flags)]
                self.constants[index] = np.frombuffer(data.tobytes(), dtype=dtype).reshape(shape).copy()
        self.inputs = [int(i) for i in graph.array(1, "<i4")]
        self.outputs = [int(i) for i in graph.array(2, "<i4")]
        self.operators = []
        for op in graph.tables(3):
            code, custom = self.opcodes[op.scalar(0, N.Uint32Flags)]
            self.operators.append({
                "code": code,
                "custom": custom,
                "inputs": [int(i) for i in op.array(1, "<i4")],
                "outputs": [int(i) for i in op.array(2, "<i4")],
                "options": op.table(4),
                "custom_options": bytes(op.array(5, np.uint8)),
            })


def same_pads(in_size, out_size, kernel, stride, dilation=1):
    total = max((out_size - 1) * stride + (kernel - 1) * dilation + 1 - in_size, 0)
    return total // 2, total - total // 2


class Converter:
    def __init__(self, tfl, input_name, output_name, two_channel_scores):
        self.tfl = tfl
        self.input_name = input_name
        self.output_name = output_name
        self.two_channel_scores = two_channel_scores
        self.nodes, self.initializers = [], []
        self.constants = dict(tfl.constants)
        self.counter = 0

    def value(self, index):
        return f"t{index}"

    def fresh(self, stem):
        self.counter += 1
        return f"{stem}_{self.counter}"

    def const(self, array, stem="c"):
        name = self.fresh(stem)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array), name))
        return name

    def node(self, op_type, inputs, outputs, **attrs):
        self.nodes.append(helper.make_node(op_type, inputs, outputs, name=self.fresh(op_type.lower()), **attrs))

    def operand(self, index):
        """An operand as a graph value: activations by name, constants laid out for NCHW."""
        if index in self.constants:
            array = self.constants[index].astype(np.float32)
            if array.ndim == 4:
                array = array.transpose(0, 3, 1, 2)
            elif array.ndim == 1 and array.size > 1:
                array = array.reshape(1, -1, 1, 1)
            return self.const(array)
        return self.value(index)

    def activation(self, fused, value, out):
        if fused == 0:
            self.node("Identity", [value], [out])
            return
        low, high = FUSED_CLIP[fused]
        if high is None:
            self.node("Relu", [value], [out])
        else:
            self.node("Clip", [value, self.const(np.array(low, np.float32)), self.const(np.array(high, np.float32))],
                      [out])

    def convolution(self, op, depthwise):
        x, w_index = op["inputs"][0], op["inputs"][1]
        b_index = op["inputs"][2] if len(op["inputs"]) > 2 else -1
        out = op["outputs"][0]
        o = op["options"]
        padding = o.scalar(0, N.Int8Flags)
        stride_w, stride_h = o.scalar(1, N.Int32Flags), o.scalar(2, N.Int32Flags)
        if depthwise:
            fused = o.scalar(4, N.Int8Flags)
            dil_w, dil_h = o.scalar(5, N.Int32Flags, 1), o.scalar(6, N.Int32Flags, 1)
        else:
            fused = o.scalar(3, N.Int8Flags)
            dil_w, dil_h = o.scalar(4, N.Int32Flags, 1), o.scalar(5, N.Int32Flags, 1)
        weights = self.constants[w_index].astype(np.float32)
        in_shape, out_shape = self.tfl.shapes[x], self.tfl.shapes[out]
        kh, kw = weights.shape[1], weights.shape[2]
        if depthwise:
            weights = weights.transpose(3, 0, 1, 2)  # [1,kh,kw,C*M] -> [C*M,1,kh,kw]
            group = in_shape[3]
        else:
            weights = weights.transpose(0, 3, 1, 2)  # [O,kh,kw,I] -> [O,I,kh,kw]
            group = 1
            if x in self.tfl.inputs:
                weights = weights[:, ::-1, :, :]  # trained on RGB, fed BGR
        if padding == 0:  # SAME
            top, bottom = same_pads(in_shape[1], out_shape[1], kh, stride_h, dil_h)
            left, right = same_pads(in_shape[2], out_shape[2], kw, stride_w, dil_w)
        else:
            top = bottom = left = right = 0
        inputs = [self.value(x), self.const(weights, "w")]
        if b_index >= 0:
            inputs.append(self.const(self.constants[b_index].astype(np.float32), "b"))
        conv_out = self.fresh("conv")
        self.node("Conv", inputs, [conv_out], kernel_shape=[kh, kw], strides=[stride_h, stride_w],
                  dilations=[dil_h, dil_w], pads=[top, left, bottom, right], group=group)
        self.activation(fused, conv_out, self.value(out))

    def transpose_convolution(self, op):
        x, w_index, b_index = op["inputs"]
        out = op["outputs"][0]
        padding, stride_w, stride_h = np.frombuffer(op["custom_options"][:12], "<i4")
        weights = self.constants[w_index].astype(np.float32).transpose(3, 0, 1, 2)  # [O,kh,kw,I] -> [I,O,kh,kw]
        kh, kw = weights.shape[2], weights.shape[3]
        in_shape, out_shape = self.tfl.shapes[x], self.tfl.shapes[out]
        if padding == 1:  # SAME: the padding of the forward convolution from output to input
            top, bottom = same_pads(out_shape[1], in_shape[1], kh, int(stride_h))
            left, right = same_pads(out_shape[2], in_shape[2], kw, int(stride_w))
        else:
            top = bottom = left = right = 0
        self.node("ConvTranspose",
                  [self.value(x), self.const(weights, "w"), self.const(self.constants[b_index].astype(np.float32), "b")],
                  [self.value(out)], kernel_shape=[int(kh), int(kw)], strides=[int(stride_h), int(stride_w)],
                  pads=[top, left, bottom, right])

    def binary(self, op, op_type):
        o = op["options"]
        fused = o.scalar(0, N.Int8Flags) if o else 0
        result = self.fresh(op_type.lower())
        self.node(op_type, [self.operand(i) for i in op["inputs"]], [result])
        self.activation(fused, result, self.value(op["outputs"][0]))

    def pool(self, op, op_type):
        o = op["options"]
        padding = o.scalar(0, N.Int8Flags)
        stride_w, stride_h = o.scalar(1, N.Int32Flags), o.scalar(2, N.Int32Flags)
        fw, fh = o.scalar(3, N.Int32Flags), o.scalar(4, N.Int32Flags)
        fused = o.scalar(5, N.Int8Flags)
        x, out = op["inputs"][0], op["outputs"][0]
        in_shape, out_shape = self.tfl.shapes[x], self.tfl.shapes[out]
        if padding == 0:
            top, bottom = same_pads(in_shape[1], out_shape[1], fh, stride_h)
            left, right = same_pads(in_shape[2], out_shape[2], fw, stride_w)
        else:
            top = bottom = left = right = 0
        result = self.fresh("pool")
        self.node(op_type, [self.value(x)], [result], kernel_shape=[fh, fw], strides=[stride_h, stride_w],
                  pads=[top, left, bottom, right])
        self.activation(fused, result, self.value(out))

    def mean(self, op):
        x, axes_index = op["inputs"]
        keep = op["options"].scalar(0, N.BoolFlags) if op["options"] else False
        axes = sorted(NHWC_TO_NCHW_AXIS[int(a) % 4] for a in self.constants[axes_index].reshape(-1))
        if not keep:
            raise SystemExit("MEAN without keep_dims is not supported")
        self.node("ReduceMean", [self.value(x)], [self.value(op["outputs"][0])], axes=axes, keepdims=1)

    def resize(self, op):
        x, out = op["inputs"][0], op["outputs"][0]
        o = op["options"]
        align_corners = o.scalar(2, N.BoolFlags) if o else False
        half_pixel = o.scalar(3, N.BoolFlags) if o else False
        mode = "align_corners" if align_corners else ("half_pixel" if half_pixel else "asymmetric")
        n, h, w, c = self.tfl.shapes[out]
        sizes = self.const(np.array([n, c, h, w], np.int64), "sizes")
        roi = self.const(np.zeros(0, np.float32), "roi")
        scales = self.const(np.zeros(0, np.float32), "scales")
        self.node("Resize", [self.value(x), roi, scales, sizes], [self.value(out)], mode="linear",
                  coordinate_transformation_mode=mode)

    def hard_swish(self, op):
        x, out = self.value(op["inputs"][0]), self.value(op["outputs"][0])
        gate = self.fresh("gate")
        self.node("HardSigmoid", [x], [gate], alpha=1.0 / 6.0, beta=0.5)
        self.node("Mul", [x, gate], [out])

    def convert(self):
        tfl = self.tfl
        (graph_input,) = tfl.inputs
        (graph_output,) = tfl.outputs
        in_shape = tfl.shapes[graph_input]
        self.node("Transpose", [self.input_name], [self.value(graph_input)], perm=[0, 3, 1, 2])
        final = graph_output
        for op in tfl.operators:
            code = op["code"]
            if code == DEQUANTIZE:
                self.constants[op["outputs"][0]] = self.constants[op["inputs"][0]].astype(np.float32)
            elif code == CONV_2D:
                self.convolution(op, depthwise=False)
            elif code == DEPTHWISE_CONV_2D:
                self.convolution(op, depthwise=True)
            elif code == CUSTOM and op["custom"] == "Convolution2DTransposeBias":
                self.transpose_convolution(op)
            elif code == ADD:
                self.binary(op, "Add")
            elif code == MUL:
                self.binary(op, "Mul")
            elif code == RELU:
                self.node("Relu", [self.value(op["inputs"][0])], [self.value(op["outputs"][0])])
            elif code == RELU6:
                self.activation(3, self.value(op["inputs"][0]), self.value(op["outputs"][0]))
            elif code == HARD_SWISH:
                self.hard_swish(op)
            elif code == AVERAGE_POOL_2D:
                self.pool(op, "AveragePool")
            elif code == MAX_POOL_2D:
                self.pool(op, "MaxPool")
            elif code == MEAN:
                self.mean(op)
            elif code == RESIZE_BILINEAR:
                self.resize(op)
            elif code == LOGISTIC:
                if self.two_channel_scores and op["outputs"][0] == graph_output:
                    final = op["inputs"][0]  # the score before the model's sigmoid
                else:
                    self.node("Sigmoid", [self.value(op["inputs"][0])], [self.value(op["outputs"][0])])
            else:
                raise SystemExit(f"unsupported operator {code} {op['custom'] or ''}")

        out_shape = list(tfl.shapes[graph_output])
        result = self.value(final)
        if self.two_channel_scores:
            half = self.fresh("half")
            clipped = self.fresh("clipped")
            negative = self.fresh("negative")
            scores = self.fresh("scores")
            self.node("Mul", [result, self.const(np.array(0.5, np.float32))], [half])
            self.node("Clip", [half, self.const(np.array(-40.0, np.float32)), self.const(np.array(40.0, np.float32))],
                      [clipped])
            self.node("Neg", [clipped], [negative])
            self.node("Concat", [negative, clipped], [scores], axis=1)
            result = scores
            out_shape[3] = 2
        self.node("Transpose", [result], [self.output_name], perm=[0, 2, 3, 1])

        graph = helper.make_graph(
            self.nodes, "segmentation",
            [helper.make_tensor_value_info(self.input_name, TensorProto.FLOAT, in_shape)],
            [helper.make_tensor_value_info(self.output_name, TensorProto.FLOAT, out_shape)],
            self.initializers)
        return graph


def convert(tflite_path, output_path, input_name, output_name, two_channel_scores, opset):
    graph = Converter(TfliteModel(tflite_path), input_name, output_name, two_channel_scores).convert()
    model = helper.make_model(graph, producer_name="corvane-convert-selfie", producer_version="1",
                              opset_imports=[helper.make_opsetid("", opset)])
    model.ir_version = 7
    model.doc_string = ("Person segmentation converted from the Apache-2.0 selfie segmentation model "
                        f"{os.path.basename(tflite_path)}; see NOTICE.")
    onnx.checker.check_model(model, full_check=True)
    data = model.SerializeToString(deterministic=True)
    with open(output_path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(output_path + ".tmp", output_path)


def main(argv):
    if len(argv) != 4:
        raise SystemExit("usage: convert_selfie_models.py GENERAL_TFLITE LANDSCAPE_TFLITE OUTPUT_DIR")
    general, landscape, out_dir = argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    convert(general, os.path.join(out_dir, "selfie_segmentation.onnx"), "input_1:0", "activation_10", False, 11)
    convert(landscape, os.path.join(out_dir, "mediapipe.onnx"), "input_1:0", "segment:0", True, 12)


if __name__ == "__main__":
    main(sys.argv)
