#include "shell/PreviewPageNotice.h"

PreviewPageNotice &PreviewPageNotice::instance()
{
    static PreviewPageNotice notice;
    return notice;
}
