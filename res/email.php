<?php
// An example e-mail notice script for Dorvane.
//
// Dorvane requests the address set in Tools > Options > Email Notice Script (an HTTP or HTTPS
// GET, given up after 30 seconds) whenever a task run fails. Put this file on a web server that
// can send mail, fill in the addresses below and enter its address in the options, for example
//     https://www.example.com/scripts/email.php
//
// Anything you append to the address as a query (?host=office-pc) reaches the script in $_GET,
// which lets one script serve several computers.

$to      = 'admin@example.com';   // who gets the notice
$from    = 'dorvane@example.com'; // the sender shown in the mail

$host = isset($_GET['host']) ? preg_replace('/[^A-Za-z0-9._-]/', '', $_GET['host']) : '';
$from_address = $_SERVER['REMOTE_ADDR'] ?? 'unknown';

$subject = 'Dorvane: a task failed' . ($host !== '' ? ' on ' . $host : '');
$body = "A Dorvane task reported an error.\r\n"
      . "Time:    " . date('Y-m-d H:i:s') . "\r\n"
      . "Caller:  " . $from_address . "\r\n"
      . ($host !== '' ? "Host:    " . $host . "\r\n" : '')
      . "\r\nOpen the task's log in Dorvane to see which step failed.\r\n";
$headers = 'From: ' . $from . "\r\n" . 'Content-Type: text/plain; charset=UTF-8';

if (mail($to, $subject, $body, $headers)) {
    echo "OK\n";
} else {
    http_response_code(500);
    echo "The notice could not be sent.\n";
}
