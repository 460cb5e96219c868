// skin-art <folder>: draws the factory skin's pictures into folder.

#include <cstdio>
#include <string>

#include "Tools/SkinArt/CSkinArt.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: skin-art <folder>\n");
        return 2;
    }
    std::string error;
    if (!Tavro::Tools::CSkinArt().WriteAll(argv[1], error))
    {
        std::fprintf(stderr, "skin-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
