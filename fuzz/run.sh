#!/bin/sh
# Builds the fuzz targets with libFuzzer and AddressSanitizer and runs each for a bounded
# time. Not part of CI. Usage: fuzz/run.sh [seconds per target, default 600]
# Needs clang++ and its runtime (Debian: libclang-rt-14-dev).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${FUZZ_OUT:-$ROOT/build-fuzz}
SECONDS_PER_TARGET=${1:-600}
mkdir -p "$OUT"

# The Foundation sources the targets need, compiled directly into each target.
FOUNDATION=$(ls "$ROOT"/Common/Tavro/Core/*.cpp "$ROOT"/Common/Tavro/Containers/*.cpp \
             "$ROOT"/Common/Tavro/CoreUtilities/*.cpp "$ROOT"/Common/Tavro/Runtime/*.cpp \
             "$ROOT"/Common/Tavro/Serialization/*.cpp "$ROOT"/Platform/Foundation/*.cpp 2>/dev/null)
# The plug-in core and everything below it (state records need a real instance).
PLUGIN_CORE=$(ls "$ROOT"/Common/Tavro/System/*.cpp "$ROOT"/Common/Tavro/Math/*.cpp \
             "$ROOT"/Common/Tavro/DataModel/*.cpp "$ROOT"/Common/Tavro/DataModel/Objects/*.cpp \
             "$ROOT"/Common/Tavro/Audio/DSP/*.cpp "$ROOT"/Common/Tavro/Audio/DSP/Algorithm/*.cpp \
             "$ROOT"/PluginsFilters/*.cpp "$ROOT"/Common/Tavro/Audio/Plugin/*.cpp 2>/dev/null)

# The skin language (without its formula grammar, which the parser does not call).
SKIN_LANGUAGE=$(ls "$ROOT"/Common/Tavro/SkinEngine/Language/*.cpp 2>/dev/null)

# FUZZ_TARGETS picks targets (all by default).
for target in ${FUZZ_TARGETS:-XmlDataObjectFuzz StateRecordFuzz SkinParserFuzz}; do
    DICT="$ROOT/fuzz/xml.dict"
    case $target in
        StateRecordFuzz) SOURCES="$FOUNDATION $PLUGIN_CORE"; SEEDS="$ROOT/fuzz/seeds-state" ;;
        SkinParserFuzz) SOURCES="$FOUNDATION $SKIN_LANGUAGE"; SEEDS="$ROOT/fuzz/seeds-skin"
                        DICT="$ROOT/fuzz/skin.dict" ;;
        *) SOURCES="$FOUNDATION"; SEEDS="$ROOT/fuzz/seeds" ;;
    esac
    echo "building $target"
    clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$ROOT" -I"$ROOT/Common" "$ROOT/fuzz/$target.cpp" $SOURCES \
        -ltinyxml -lxerces-c -ldl -lpthread -o "$OUT/$target"
    mkdir -p "$OUT/$target.corpus"
    cp "$SEEDS"/*.xml "$OUT/$target.corpus/" 2>/dev/null || true
    echo "running $target for $SECONDS_PER_TARGET s"
    (cd "$OUT" && "./$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
        -dict="$DICT" "$target.corpus")
done
