#!/usr/bin/python3
"""A Modbus slave for the online simulation tests, on pymodbus.

    modbus_plc.py --tcp PORT | --serial DEVICE --framer rtu|ascii
                  [--baud N --bytesize N --parity N|E|O --stopbits N]
                  [--unit N] [--size N] [--delay MS] [--log FILE]
                  [--set TABLE:ADDRESS=VALUE[,VALUE...]]...

TABLE is co (coils), di (discrete inputs), ir (input registers) or hr
(holding registers); ADDRESS is zero-based. Addresses from --size on are
illegal (exception 2). Only --unit answers; other stations get no answer.
Every request is appended to --log as "read FC ADDRESS COUNT" or
"write FC ADDRESS VALUE..." before it is answered. Prints "ready" when it
listens (with the port for --tcp; --tcp 0 takes a free one).
"""
import argparse
import asyncio
import sys
import time

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.framer.ascii_framer import ModbusAsciiFramer
from pymodbus.framer.rtu_framer import ModbusRtuFramer
from pymodbus.server import StartAsyncSerialServer, StartAsyncTcpServer

TABLES = {"co": "co", "di": "di", "ir": "ir", "hr": "hr"}
READS = {1, 2, 3, 4}


class RecordingContext(ModbusSlaveContext):
    """A slave whose every request is written to the log before it is served."""

    def __init__(self, log, delay, **kwargs):
        super().__init__(**kwargs)
        self.log = log
        self.delay = delay

    def note(self, line):
        if self.log:
            with open(self.log, "a", encoding="ascii") as out:
                out.write(line + "\n")

    def validate(self, fc_as_hex, address, count=1):
        if fc_as_hex in READS:
            self.note(f"read {fc_as_hex} {address} {count}")
        if self.delay:
            time.sleep(self.delay / 1000.0)
        return super().validate(fc_as_hex, address, count)

    def setValues(self, fc_as_hex, address, values):
        if fc_as_hex not in READS:
            self.note(f"write {fc_as_hex} {address} " + " ".join(str(int(v)) for v in values))
        super().setValues(fc_as_hex, address, values)


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp", type=int)
    parser.add_argument("--serial")
    parser.add_argument("--framer", choices=["rtu", "ascii"], default="rtu")
    parser.add_argument("--baud", type=int, default=9600)
    parser.add_argument("--bytesize", type=int, default=8)
    parser.add_argument("--parity", default="N")
    parser.add_argument("--stopbits", type=int, default=1)
    parser.add_argument("--unit", type=int, default=1)
    parser.add_argument("--size", type=int, default=65536)
    parser.add_argument("--delay", type=int, default=0)
    parser.add_argument("--log")
    parser.add_argument("--set", action="append", default=[])
    return parser.parse_args()


def make_context(args):
    blocks = {name: ModbusSequentialDataBlock(0, [0] * args.size) for name in TABLES}
    for item in args.set:
        where, _, values = item.partition("=")
        table, _, address = where.partition(":")
        numbers = [int(v, 0) for v in values.split(",")]
        blocks[TABLES[table]].setValues(int(address), numbers)
    slave = RecordingContext(args.log, args.delay, zero_mode=True, **blocks)
    return ModbusServerContext(slaves={args.unit: slave}, single=False)


async def serve(args):
    context = make_context(args)
    if args.tcp is not None:
        server = await StartAsyncTcpServer(context=context, address=("127.0.0.1", args.tcp),
                                           ignore_missing_slaves=True, defer_start=True)
    else:
        framer = ModbusAsciiFramer if args.framer == "ascii" else ModbusRtuFramer
        server = await StartAsyncSerialServer(context=context, framer=framer, port=args.serial,
                                              baudrate=args.baud, bytesize=args.bytesize,
                                              parity=args.parity, stopbits=args.stopbits,
                                              ignore_missing_slaves=True, defer_start=True)
    if args.tcp is not None:
        task = asyncio.create_task(server.serve_forever())
        await server.serving
        port = server.server.sockets[0].getsockname()[1]
        print(f"ready {port}", flush=True)
    else:
        await server.start()
        task = asyncio.create_task(server.serve_forever())
        print("ready", flush=True)
    await task


def main():
    args = parse_args()
    if (args.tcp is None) == (args.serial is None):
        sys.exit("give --tcp PORT or --serial DEVICE")
    asyncio.run(serve(args))


if __name__ == "__main__":
    main()
