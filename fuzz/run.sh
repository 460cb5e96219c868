#!/bin/sh
# Builds the fuzz targets with libFuzzer and AddressSanitizer and runs each for a bounded
# time, one after the other. Not part of CI.
# Usage: fuzz/run.sh [seconds per target, default 600]
#        fuzz/run.sh smoke   every target for 30 s on its seeds (Tools/stress.sh runs this)
#        fuzz/run.sh build   builds the targets only
# A target is built again only when its own sources, or a header or grammar anywhere under
# Common, Platform, PluginsFilters or fuzz, are newer than it.
# Every target runs even when one finds something; the script then exits non-zero, naming them.
# Needs clang++ and its runtime (Debian: libclang-rt-14-dev); FormulaFuzz also needs the antlr3
# tool and the ANTLR 3 C runtime (Tools/build.sh deps).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${FUZZ_OUT:-$ROOT/build-fuzz}
SECONDS_PER_TARGET=${1:-600}
case $SECONDS_PER_TARGET in
    smoke) SECONDS_PER_TARGET=30 ;;
    build) SECONDS_PER_TARGET=0 ;;
esac
FAILED=""
mkdir -p "$OUT"

# The Foundation sources the targets need, compiled directly into each target.
FOUNDATION=$(ls "$ROOT"/Common/Tavro/Core/*.cpp "$ROOT"/Common/Tavro/Containers/*.cpp \
             "$ROOT"/Common/Tavro/CoreUtilities/*.cpp "$ROOT"/Common/Tavro/Runtime/*.cpp \
             "$ROOT"/Common/Tavro/Serialization/*.cpp "$ROOT"/Platform/Foundation/*.cpp \
             "$ROOT"/Platform/CoreFoundation/*.cpp 2>/dev/null)
# The plug-in core and everything below it (state records need a real instance).
PLUGIN_CORE=$(ls "$ROOT"/Common/Tavro/System/*.cpp "$ROOT"/Common/Tavro/Math/*.cpp \
             "$ROOT"/Common/Tavro/DataModel/*.cpp "$ROOT"/Common/Tavro/DataModel/Objects/*.cpp \
             "$ROOT"/Common/Tavro/Audio/DSP/*.cpp "$ROOT"/Common/Tavro/Audio/DSP/Algorithm/*.cpp \
             "$ROOT"/PluginsFilters/*.cpp "$ROOT"/Common/Tavro/Audio/Plugin/*.cpp 2>/dev/null)
# The ImageIO stand-in and the Core Graphics stand-in its images are made with (over cairo).
IMAGE_IO=$(ls "$ROOT"/Platform/ImageIO/*.cpp "$ROOT"/Platform/CoreGraphics/*.cpp 2>/dev/null)

# The formula recognizers are generated, never committed: run the tool into the output folder
# and compile its C output on its own: as C, not C++, and without warnings (not our code).
FORMULA="$ROOT/Common/Tavro/SkinEngine/Formula"
build_formula_recognizers() {
    cmake -DTOOL="$(command -v antlr3)" -DGRAMMAR="$FORMULA/Formula.g" -DOUT="$OUT/formula-generated" \
        -P "$FORMULA/GenerateRecognizers.cmake"
    for recognizer in FormulaLexer FormulaParser; do
        clang -g -O1 -w -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
            -c "$OUT/formula-generated/$recognizer.c" -I"$OUT/formula-generated" \
            -o "$OUT/formula-generated/$recognizer.o"
    done
}

# The skin language; its parser evaluates formulas (VARIABLE, REPEAT), so it needs the formula
# language and the recognizers generated from its grammar.
SKIN_LANGUAGE=$(ls "$ROOT"/Common/Tavro/SkinEngine/Language/*.cpp 2>/dev/null)

# Prints a file the target is built from that is newer than the target's executable, if any.
newer_source() {
    find "$ROOT/Common" "$ROOT/Platform" "$ROOT/PluginsFilters" "$ROOT/fuzz" -type f \
        \( -name "*.h" -o -name "*.g" \) -newer "$1" -print -quit
    for file in "$ROOT/fuzz/$target.cpp" $SOURCES; do
        case $file in *.o) continue ;; esac # generated on every run, from the grammar
        if [ "$file" -nt "$1" ]; then
            echo "$file"
            return
        fi
    done
}

# FUZZ_TARGETS picks targets (all by default).
# The skin model and the data model objects it registers (the wrapper templates are headers).
SKIN_MODEL=$(ls "$ROOT"/Common/Tavro/SkinEngine/Model/*.cpp "$ROOT"/Common/Tavro/DataModel/*.cpp \
             "$ROOT"/Common/Tavro/DataModel/Objects/*.cpp 2>/dev/null)

ALL_TARGETS="XmlDataObjectFuzz XmlDataObjectFileFuzz StateRecordFuzz GlobalPrefFuzz PresetFileFuzz PresetBankFuzz
             PNGImageFuzz SkinParserFuzz FormulaFuzz FormulaFacadeFuzz ModelFactoryFuzz"
for target in ${FUZZ_TARGETS:-$ALL_TARGETS}; do
    INCLUDES=""
    # The platform stand-ins in FOUNDATION read property lists through libplist.
    LIBS="-ltinyxml -lplist-2.0"
    DICT="$ROOT/fuzz/xml.dict"
    # SEEDS may name several folders.
    case $target in
        StateRecordFuzz) SOURCES="$FOUNDATION $PLUGIN_CORE"; SEEDS="$ROOT/fuzz/seeds-state" ;;
        GlobalPrefFuzz)
            SOURCES="$FOUNDATION $PLUGIN_CORE"; SEEDS="$ROOT/fuzz/seeds-globalpref"; DICT="$ROOT/fuzz/plugin.dict" ;;
        PresetFileFuzz)
            SOURCES="$FOUNDATION $PLUGIN_CORE"; SEEDS="$ROOT/fuzz/seeds-state"; DICT="$ROOT/fuzz/plugin.dict" ;;
        PresetBankFuzz)
            SOURCES="$FOUNDATION $PLUGIN_CORE"; SEEDS="$ROOT/fuzz/seeds-bank"; DICT="$ROOT/fuzz/plugin.dict" ;;
        XmlDataObjectFileFuzz)
            SOURCES="$FOUNDATION"
            SEEDS="$ROOT/fuzz/seeds $ROOT/fuzz/seeds-state $ROOT/fuzz/seeds-globalpref $ROOT/fuzz/seeds-bank" ;;
        PNGImageFuzz)
            SOURCES="$FOUNDATION $IMAGE_IO"
            INCLUDES=$(pkg-config --cflags cairo)
            LIBS="$LIBS -lpng $(pkg-config --libs cairo)"
            SEEDS="$ROOT/Tests/Data/PNG"; DICT="$ROOT/fuzz/png.dict" ;;
        SkinParserFuzz|ModelFactoryFuzz)
            build_formula_recognizers
            SOURCES="$FOUNDATION $SKIN_LANGUAGE $(ls "$FORMULA"/*.cpp "$ROOT"/Common/Tavro/Math/*.cpp "$ROOT"/Common/Tavro/System/*.cpp)"
            SOURCES="$SOURCES $OUT/formula-generated/FormulaLexer.o $OUT/formula-generated/FormulaParser.o"
            INCLUDES="-I$OUT/formula-generated"
            LIBS="$LIBS -lxerces-c -lantlr3c"
            if [ "$target" = ModelFactoryFuzz ]; then
                SOURCES="$SOURCES $SKIN_MODEL"; SEEDS="$ROOT/fuzz/seeds-model"; DICT="$ROOT/fuzz/model.dict"
            else
                SEEDS="$ROOT/fuzz/seeds-skin"; DICT="$ROOT/fuzz/skin.dict"
            fi ;;
        FormulaFuzz|FormulaFacadeFuzz)
            build_formula_recognizers
            SOURCES="$FORMULA/CFormulaRecognizer.cpp $OUT/formula-generated/FormulaLexer.o $OUT/formula-generated/FormulaParser.o"
            if [ "$target" = FormulaFacadeFuzz ]; then
                SOURCES="$SOURCES $(ls "$FORMULA"/*.cpp "$ROOT"/Common/Tavro/Math/*.cpp "$ROOT"/Common/Tavro/System/*.cpp | grep -v CFormulaRecognizer.cpp) $FOUNDATION"
                LIBS="-ltinyxml -lplist-2.0"
                SEEDS="$ROOT/fuzz/seeds-formula-facade"
            else
                SEEDS="$ROOT/fuzz/seeds-formula"
            fi
            INCLUDES="-I$OUT/formula-generated"
            LIBS="$LIBS -lantlr3c"
            DICT="$ROOT/fuzz/formula.dict" ;;
        *) SOURCES="$FOUNDATION"; SEEDS="$ROOT/fuzz/seeds" ;;
    esac
    if [ -x "$OUT/$target" ] && [ -z "$(newer_source "$OUT/$target")" ]; then
        echo "$target is up to date"
    else
        echo "building $target"
        clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
            -I"$ROOT" -I"$ROOT/Common" $INCLUDES "$ROOT/fuzz/$target.cpp" $SOURCES \
            $LIBS -ldl -lpthread -o "$OUT/$target"
    fi
    [ "$SECONDS_PER_TARGET" -gt 0 ] || continue
    mkdir -p "$OUT/$target.corpus"
    for folder in $SEEDS; do
        cp "$folder"/* "$OUT/$target.corpus/" 2>/dev/null || true
    done
    echo "running $target for $SECONDS_PER_TARGET s"
    if ! (cd "$OUT" && "./$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
        -dict="$DICT" "$target.corpus"); then
        FAILED="$FAILED $target"
    fi
done
if [ -n "$FAILED" ]; then
    echo "fuzz findings in:$FAILED (reproducers: crash-*, leak-*, timeout-* in $OUT)" >&2
    exit 1
fi
