#!/usr/bin/env python3
"""A TCP proxy on 127.0.0.1 in front of a server on 127.0.0.1 that delays everything it passes on
by DELAY milliseconds in each direction, as a network between client and server does, and counts
the commands the clients send (MySQL packets with sequence number 0; no compression, no SSL).

    delay-proxy.py TARGET_PORT DELAY_MS STATE_DIR

It listens on a free port, which it writes to STATE_DIR/port once it listens; when it gets SIGTERM
or SIGINT it writes the number of commands to STATE_DIR/commands and exits."""

import asyncio
import os
import signal
import sys


class CommandCounter:
    def __init__(self):
        self.header = b""
        self.payload_left = 0
        self.commands = 0

    def feed(self, data):
        at = 0
        while at < len(data):
            if self.payload_left:
                taken = min(self.payload_left, len(data) - at)
                self.payload_left -= taken
                at += taken
                continue
            need = 4 - len(self.header)
            self.header += data[at:at + need]
            at += need
            if len(self.header) == 4:
                self.payload_left = int.from_bytes(self.header[:3], "little")
                if self.header[3] == 0:
                    self.commands += 1
                self.header = b""


async def pipe(reader, writer, delay, counter):
    """Passes what reader gets on to writer, each piece DELAY after it arrived, in order."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def deliver():
        while True:
            due, data = await queue.get()
            if data is None:
                break
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            writer.write(data)
            await writer.drain()
        writer.close()

    delivery = asyncio.create_task(deliver())
    try:
        while data := await reader.read(65536):
            if counter:
                counter.feed(data)
            queue.put_nowait((loop.time() + delay, data))
    except ConnectionError:
        pass
    queue.put_nowait((0, None))
    await delivery


async def main():
    target_port, delay_ms, state = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    delay = delay_ms / 1000
    counters = []

    async def serve(client_reader, client_writer):
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
        counter = CommandCounter()
        counters.append(counter)
        try:
            await asyncio.gather(pipe(client_reader, server_writer, delay, counter),
                                 pipe(server_reader, client_writer, delay, None), return_exceptions=True)
        except asyncio.CancelledError:
            pass  # the proxy stops while packets are still on their way: they are dropped

    server = await asyncio.start_server(serve, "127.0.0.1", 0)
    with open(f"{state}/port.new", "w") as out:
        out.write(f"{server.sockets[0].getsockname()[1]}\n")
    os.rename(f"{state}/port.new", f"{state}/port")
    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        asyncio.get_running_loop().add_signal_handler(sig, stop.set)
    async with server:
        await stop.wait()
    with open(f"{state}/commands", "w") as out:
        out.write(f"{sum(c.commands for c in counters)}\n")


asyncio.run(main())
