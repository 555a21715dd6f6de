// Headless Chromium as the browser tests and the page benchmark start it: the
// system's Chromium (or $CHROMIUM), without a fresh profile's background work.
import { chromium } from 'playwright-core';

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  });
}
