// Corvane image-processing script
// ===============================
//
// This file can take over two stages of the camera background filter. Copy it
// to "corvane_imgproc.js" in the application's data folder and change the two
// functions below. The filter calls them once per processed camera frame:
//
//   refineForegroundMask(rawMask, targetWidth, targetHeight) -> mask
//       rawMask       the segmentation model's mask: 8-bit, one channel, at the
//                     model's own resolution; 255 where the model sees a person,
//                     0 where it sees background
//       targetWidth   width of the camera picture in pixels
//       targetHeight  height of the camera picture in pixels
//     Returns the refined person mask: 8-bit, one channel, targetWidth by
//     targetHeight, 255 for the person. A mask of another size is resized.
//
//   composeImage(inputImage, fgMask, bgMask) -> image
//       inputImage    the camera picture: 8-bit, three channels, blue-green-red
//       fgMask        the person mask spread over three channels (0..255)
//       bgMask        its inverse, 255 - fgMask, also three channels
//     Returns the output picture: 8-bit, three channels, the picture's size.
//     Returning anything else passes the camera picture on unchanged.
//
// Matrices
// --------
// Every image is a matrix object with the read-only properties width, height,
// type, channels, total and empty, and the methods
//
//   clone()                              a deep copy
//   copyTo(dst)                          copies into dst (resized as needed)
//   convertTo(dst, rtype, alpha, beta)   dst = src * alpha + beta, saturated to
//                                        rtype (-1 keeps the type)
//
// Image functions (namespace cv)
// ------------------------------
// Creation:      cv.zeros(width, height, type), cv.ones(...), cv.fromColor(...)
// Files:         cv.imread(path), cv.imwrite(path, mat)
// Geometry:      cv.resize(src, width, height), cv.flip(src, code)
// Arithmetic:    cv.add(a, b), cv.subtract(a, b), cv.multiply(a, b, scale),
//                cv.divide(a, b, scale), cv.bitwiseNot(src), cv.absdiff(a, b)
// Thresholds:    cv.threshold(src, value, maxValue, type), cv.inRange(src, lo, hi)
// Blurs:         cv.blur(src, size), cv.gaussianBlur(src, size, sigma),
//                cv.stackBlur(src, size), cv.medianBlur(src, size),
//                cv.boxFilter(src, size)
// Morphology:    cv.erode(src, size), cv.dilate(src, size),
//                cv.morphologyEx(src, operation, size)
// Mask helpers:  cv.removeSmallBlobs(mask, minAreaFraction),
//                cv.feather(mask, width), cv.shrink(mask, width)
//
// Types: cv.CV_8UC1 (0), cv.CV_8UC3 (16), cv.CV_32FC1 (5), cv.CV_32FC3 (21).
//
// Messages: log(text) writes a warning line "[JS ImgProc]" into the client's
// log. Exceptions thrown here are caught and logged; the frame then passes with
// the built-in processing for that stage.

"use strict";

// Smooths the model's mask, scales it to the picture and gives it a soft edge.
function refineForegroundMask(rawMask, targetWidth, targetHeight) {
    // Work on the background: growing it pulls the person's outline in.
    var background = cv.bitwiseNot(rawMask);
    background = cv.stackBlur(background, 5);
    background = cv.resize(background, targetWidth, targetHeight);
    background = cv.threshold(background, 128, 255, cv.THRESH_BINARY);

    // Dilate the background a little, then soften the edge with a box filter.
    var edge = Math.max(3, Math.round(Math.min(targetWidth, targetHeight) / 60));
    background = cv.dilate(background, edge);
    background = cv.boxFilter(background, 2 * edge + 1);

    // Back to the person.
    return cv.bitwiseNot(background);
}

// Blurs the background and lays the person on top.
function composeImage(inputImage, fgMask, bgMask) {
    var blurred = cv.stackBlur(inputImage.clone(), 21);

    // blurred * bgMask / 255 + inputImage * fgMask / 255
    var back = cv.multiply(blurred, bgMask, 1.0 / 255.0);
    var front = cv.multiply(inputImage, fgMask, 1.0 / 255.0);
    return cv.add(back, front);
}
