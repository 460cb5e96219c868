// The cost of a message send once the method is in the class's cache: a one-argument Send to
// a run-time class against a direct call of the same function through a pointer the
// compiler cannot see through. The target for the send is under 30 ns.

#include "Platform/Foundation/ObjCRuntime.h"

#include <benchmark/benchmark.h>

namespace {

int AddOne(id, SEL, int value)
{
    benchmark::ClobberMemory();
    return value + 1;
}

id MakeReceiver()
{
    static id receiver = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "Benchmark_Receiver", 0);
        class_addMethod(cls, sel_registerName("addOne:"), reinterpret_cast<IMP>(&AddOne), "i@:i");
        objc_registerClassPair(cls);
        return Send<id>(cls, sel_registerName("new"));
    }();
    return receiver;
}

void CachedSend(benchmark::State& state)
{
    id receiver = MakeReceiver();
    SEL selector = sel_registerName("addOne:");
    int value = 0;
    for (auto _ : state)
    {
        value = Send<int, int>(receiver, selector, value);
        benchmark::DoNotOptimize(value);
    }
}

void DirectCall(benchmark::State& state)
{
    id receiver = MakeReceiver();
    SEL selector = sel_registerName("addOne:");
    int (*function)(id, SEL, int) = &AddOne;
    int value = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function);
        value = function(receiver, selector, value);
        benchmark::DoNotOptimize(value);
    }
}

} // namespace

BENCHMARK(CachedSend);
BENCHMARK(DirectCall);

BENCHMARK_MAIN();
