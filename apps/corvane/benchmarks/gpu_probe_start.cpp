// A probe of the start-up benchmark: the client's libraries loaded, its
// application object made and the graphics driver asked what it is, as the
// application core's GPU detector does before anything else can use the
// answer; then it ends. Linked as the client is. Under a display this is the
// least a start of the client costs.
#include "shell/gpu_detector.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const GPUDetector detector;
    return 0;
}
