#!/usr/bin/python3
"""Writes the small ONNX models of the background filter's tests.

    make_test_models.py OUTPUT_DIR

Both signatures of the client, with masks that follow brightness: v rises
with the per-pixel mean m of the three input channels (0..1), so bright pixels
are the person and dark pixels the background.

  mediapipe.onnx            "input_1:0" [1,144,256,3] -> "segment:0" [1,144,256,2]
      scores (-v, +v) with v = S * (relu(m - 0.55) - relu(0.45 - m)),
      S = 1000 / 0.45: black gives -1000, white +1000, and the band
      0.45 <= m <= 0.55 (grey 115..140) gives exactly 0, i.e. equal scores.
  selfie_segmentation.onnx  "input_1:0" [1,256,256,3] -> "activation_10" [1,256,256,1]
      sigmoid(10 * (m - 0.5)).

Refused models (16 x 16 pictures): two inputs, one input channel, a dynamic
channel, three dimensions, a uint8 input, an element count beyond 32 bits;
dynamic_batch.onnx (batch -1) is accepted. corrupt.onnx is not a model.
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper


def const(name, value):
    return numpy_helper.from_array(np.array(value, dtype=np.float32), name)


def save(graph, path, opset=12):
    model = helper.make_model(graph, producer_name="corvane-test-models", opset_imports=[helper.make_opsetid("", opset)])
    model.ir_version = 7
    onnx.checker.check_model(model, full_check=True)
    with open(path, "wb") as f:
        f.write(model.SerializeToString(deterministic=True))


def mean_node(source="input_1:0", output="m"):
    return helper.make_node("ReduceMean", [source], [output], axes=[3], keepdims=1)


def mediapipe(path):
    scale = 1000.0 / 0.45
    nodes = [
        mean_node(),
        helper.make_node("Sub", ["m", "high"], ["above_raw"]),
        helper.make_node("Relu", ["above_raw"], ["above"]),
        helper.make_node("Sub", ["low", "m"], ["below_raw"]),
        helper.make_node("Relu", ["below_raw"], ["below"]),
        helper.make_node("Sub", ["above", "below"], ["band"]),
        helper.make_node("Mul", ["band", "scale"], ["v"]),
        helper.make_node("Neg", ["v"], ["minus_v"]),
        helper.make_node("Concat", ["minus_v", "v"], ["segment:0"], axis=3),
    ]
    graph = helper.make_graph(
        nodes, "mediapipe_test",
        [helper.make_tensor_value_info("input_1:0", TensorProto.FLOAT, [1, 144, 256, 3])],
        [helper.make_tensor_value_info("segment:0", TensorProto.FLOAT, [1, 144, 256, 2])],
        [const("high", 0.55), const("low", 0.45), const("scale", scale)])
    save(graph, path, 12)


def selfie(path):
    nodes = [
        mean_node(),
        helper.make_node("Sub", ["m", "half"], ["centered"]),
        helper.make_node("Mul", ["centered", "slope"], ["v"]),
        helper.make_node("Sigmoid", ["v"], ["activation_10"]),
    ]
    graph = helper.make_graph(
        nodes, "selfie_test",
        [helper.make_tensor_value_info("input_1:0", TensorProto.FLOAT, [1, 256, 256, 3])],
        [helper.make_tensor_value_info("activation_10", TensorProto.FLOAT, [1, 256, 256, 1])],
        [const("half", 0.5), const("slope", 10.0)])
    save(graph, path, 11)


def simple(path, input_shape, output_shape, element=TensorProto.FLOAT):
    """One input reduced to its channel mean."""
    nodes = []
    source = "input_1:0"
    if element != TensorProto.FLOAT:
        nodes.append(helper.make_node("Cast", [source], ["as_float"], to=TensorProto.FLOAT))
        source = "as_float"
    axis = len(input_shape) - 1
    nodes.append(helper.make_node("ReduceMean", [source], ["out"], axes=[axis], keepdims=1))
    graph = helper.make_graph(
        nodes, "test",
        [helper.make_tensor_value_info("input_1:0", element, input_shape)],
        [helper.make_tensor_value_info("out", TensorProto.FLOAT, output_shape)])
    save(graph, path)


def two_inputs(path):
    nodes = [helper.make_node("Add", ["a", "b"], ["sum"]),
             helper.make_node("ReduceMean", ["sum"], ["out"], axes=[3], keepdims=1)]
    graph = helper.make_graph(
        nodes, "two_inputs",
        [helper.make_tensor_value_info("a", TensorProto.FLOAT, [1, 16, 16, 3]),
         helper.make_tensor_value_info("b", TensorProto.FLOAT, [1, 16, 16, 3])],
        [helper.make_tensor_value_info("out", TensorProto.FLOAT, [1, 16, 16, 1])])
    save(graph, path)


def huge(path):
    """A picture of 65536 x 65536: 2^32 * 3 input elements."""
    nodes = [helper.make_node("ReduceMean", ["input_1:0"], ["out"], axes=[1, 2, 3], keepdims=1)]
    graph = helper.make_graph(
        nodes, "huge",
        [helper.make_tensor_value_info("input_1:0", TensorProto.FLOAT, [1, 65536, 65536, 3])],
        [helper.make_tensor_value_info("out", TensorProto.FLOAT, [1, 1, 1, 1])])
    save(graph, path)


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: make_test_models.py OUTPUT_DIR")
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)
    mediapipe(p("mediapipe.onnx"))
    selfie(p("selfie_segmentation.onnx"))
    two_inputs(p("two_inputs.onnx"))
    simple(p("one_channel.onnx"), [1, 16, 16, 1], [1, 16, 16, 1])
    simple(p("dynamic_channel.onnx"), [1, 16, 16, "channels"], [1, 16, 16, 1])
    simple(p("dynamic_batch.onnx"), ["batch", 16, 16, 3], ["batch", 16, 16, 1])
    simple(p("three_dimensions.onnx"), [16, 16, 3], [16, 16, 1])
    simple(p("uint8_input.onnx"), [1, 16, 16, 3], [1, 16, 16, 1], TensorProto.UINT8)
    huge(p("huge_input.onnx"))
    with open(p("corrupt.onnx"), "wb") as f:
        f.write(b"this is not an ONNX model\n" * 8)


if __name__ == "__main__":
    main(sys.argv)
